/*
 * Turns float samples into 16-bit WAV files in memory, loads these as mixer chunks and plays them
 * on a fixed set of mixer channels. A source asked to play before the chunks exist waits in a
 * list; TakeClips loads what the background synthesis made and plays the list through Play again.
 * From then on owners_ and each source's own channel number must agree for a call to reach the
 * mixer. Start comes once, then Update every frame, which picks up finished clips and frees the
 * channels that have ended.
 */
#include "backends/sdl/SdlAudioDevice.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "backends/sdl/SoundSynth.h"

namespace hf::sdl {
namespace {

constexpr int kRate = 22050;
constexpr int kChannels = 24;
constexpr size_t kClipsPerFrame = 1;  // without threads

// Writes little-endian fields into a buffer sized up front. (Growing the vector field by
// field, GCC 12 warns of a write past its end that cannot happen.)
class LittleEndianWriter {
public:
    // The writer never grows or checks the buffer: the caller must size it for every byte it will
    // put.
    explicit LittleEndianWriter(std::vector<unsigned char>& out) : out_(out) {}
    void Put16(uint32_t v) {
        out_[at_++] = static_cast<unsigned char>(v & 0xFF);
        out_[at_++] = static_cast<unsigned char>((v >> 8) & 0xFF);
    }
    void Put32(uint32_t v) {
        Put16(v & 0xFFFF);
        Put16(v >> 16);
    }
    // Four letters and the terminating zero make the 5; the zero is not written.
    void PutTag(const char (&tag)[5]) {
        for (int i = 0; i < 4; ++i) out_[at_++] = static_cast<unsigned char>(tag[i]);
    }

private:
    std::vector<unsigned char>& out_;
    size_t at_ = 0;
};

// The sound libraries below SDL print their own complaints when there is no sound card
// (several lines from ALSA); the player gets our one line instead.
class QuietStderr {
public:
    // Descriptor 2 itself is redirected, so output from C libraries is caught too. If dup fails
    // there would be no way back, and standard error is left as it is.
    QuietStderr() : saved_(dup(STDERR_FILENO)) {
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

bool OpenMixer() {
    const QuietStderr quiet;
    const bool started = SDL_WasInit(SDL_INIT_AUDIO) || SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (started && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    if (started) {
        // Closing the subsystem can change SDL's error text, so it is copied first and put back
        // for Start's warning.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_SetError("%s", error.c_str());
    }
    return false;
}

// 0 to 1 becomes 0 to MIX_MAX_VOLUME (128): 0.5 gives 64, and 1.7 is clamped to 128.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// The header takes 44 bytes and each sample two. The RIFF size leaves out its own tag and size
// field, 8 bytes: three samples give 6 data bytes, a RIFF size of 42 and a file of 50.
std::vector<unsigned char> WavFile(const std::vector<float>& samples, int rate) {
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out(44 + dataBytes);
    LittleEndianWriter w(out);
    w.PutTag("RIFF");
    w.Put32(36 + dataBytes);
    w.PutTag("WAVE");
    w.PutTag("fmt ");
    w.Put32(16);
    w.Put16(1);  // PCM
    w.Put16(1);  // mono
    w.Put32(static_cast<uint32_t>(rate));
    w.Put32(static_cast<uint32_t>(rate * 2));
    w.Put16(2);
    w.Put16(16);
    w.PutTag("data");
    w.Put32(dataBytes);
    for (float s : samples) {
        // Clamped before scaling, as a louder sample would not fit 16 bits: 1.5 becomes 32767, and
        // -1 becomes -32767.
        const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        w.Put16(static_cast<uint16_t>(v));
    }
    return out;
}

SdlAudioDevice::SdlAudioDevice(Warn warn) : warn_(std::move(warn)) {}

// Only the first call tries the device; later ones return its result. After a failure Play returns
// at once, so the waiting list is dropped for good.
bool SdlAudioDevice::Start() {
    if (started_) return open_;
    started_ = true;
    if (!OpenMixer()) {
        if (warn_)
            warn_(std::string("No sound: the audio device did not open (") + SDL_GetError() +
                  "); playing on silently");
        waiting_.clear();
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    owners_.resize(kChannels);
    // The maker captures nothing of the device, since it may run on another thread; the chunks are
    // made later, in TakeClips.
    synthesis_.Start(ClipNames().size(), [](size_t i) {
        const std::string& name = ClipNames()[i];
        return std::make_pair(name, WavFile(SynthesiseClip(name, kRate), kRate));
    });
    return true;
}

void SdlAudioDevice::TakeClips() {
    for (auto& [name, wav] : synthesis_.Take()) {
        // The stream only points into wav, which must outlive the load; the 1 makes the mixer
        // close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
        if (chunk) clips_.emplace(name, std::move(chunk));
    }
    // Play may queue a source again: into an empty list, not a moved-from one.
    std::vector<hf::Handle<AudioSource>> waiting = std::exchange(waiting_, {});
    for (auto& source : waiting)
        if (AudioSource* s = source.Get(); s && s->isPlaying && !Owns(*s)) Play(*s);
}

void SdlAudioDevice::WaitForClips() {
    if (synthesis_.Started()) TakeClips();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    synthesis_.Cancel();
    Mix_HaltChannel(-1);
    clips_.clear();  // chunks go before the device closes
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::Clip(const std::string& name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
    if (warned_.insert(name).second && warn_) warn_("No sound clip named '" + name + "'");
    return nullptr;
}

// The source's number alone proves nothing: once its sound ends, the mixer may give that channel
// to another source, whose Play overwrites the owner but not the old source's number.
bool SdlAudioDevice::Owns(const AudioSource& source) const {
    return source.channel >= 0 && source.channel < static_cast<int>(owners_.size()) &&
           owners_[static_cast<size_t>(source.channel)].Get() == &source;
}

int SdlAudioDevice::ChannelOf(const AudioSource& source) const {
    return Owns(source) ? source.channel : -1;
}

void SdlAudioDevice::Play(AudioSource& source) {
    if (started_ && !open_) return;
    if (!started_ || synthesis_.Started()) {
        // A source asked to play twice while waiting is queued once.
        if (std::none_of(waiting_.begin(), waiting_.end(), [&](const auto& h) { return h.Get() == &source; }))
            waiting_.emplace_back(&source);
        return;
    }
    Mix_Chunk* chunk = Clip(source.clip);
    if (!chunk) return;
    // Playing again starts from the beginning, on the same channel.
    int channel = Owns(source) ? source.channel : -1;
    if (channel >= 0) Mix_HaltChannel(channel);
    // Channel -1 lets the mixer pick a free one; with none free it returns -1 and the source stays
    // silent. Loop count -1 repeats without end, 0 plays once.
    channel = Mix_PlayChannel(channel, chunk, source.loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(owners_.size())) {
        source.channel = -1;
        return;
    }
    // A channel keeps the volume of its last sound, so it is set on every play.
    Mix_Volume(channel, MixerVolume(source.volume));
    owners_[static_cast<size_t>(channel)] = &source;
    source.channel = channel;
}

void SdlAudioDevice::Pause(AudioSource& source) {
    if (Owns(source)) Mix_Pause(source.channel);
}

// A source still waiting owns no channel and stays listed; TakeClips skips it if isPlaying is off
// by then.
void SdlAudioDevice::Stop(AudioSource& source) {
    if (!Owns(source)) return;
    Mix_HaltChannel(source.channel);
    owners_[static_cast<size_t>(source.channel)].Reset();
    source.channel = -1;
}

void SdlAudioDevice::SetVolume(AudioSource& source) {
    if (Owns(source)) Mix_Volume(source.channel, MixerVolume(source.volume));
}

void SdlAudioDevice::Update() {
    if (!open_) return;
    if (synthesis_.Poll(kClipsPerFrame)) TakeClips();
    for (size_t c = 0; c < owners_.size(); ++c) {
        hf::Handle<AudioSource>& owner = owners_[c];
        if (!owner) {
            if (Mix_Playing(static_cast<int>(c))) Mix_HaltChannel(static_cast<int>(c));  // its source is gone
            owner.Reset();
            continue;
        }
        // The mixer counts a paused channel as playing, so a paused source keeps its channel.
        if (!Mix_Playing(static_cast<int>(c))) {
            owner->channel = -1;
            owner.Reset();
            continue;
        }
        Mix_Volume(static_cast<int>(c), MixerVolume(owner->volume));
    }
}

void SdlAudioDevice::PauseAll(bool paused) {
    if (!open_) return;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    // Resume only the channels whose source still means to play.
    for (size_t c = 0; c < owners_.size(); ++c)
        if (AudioSource* s = owners_[c].Get(); s && s->isPlaying) Mix_Resume(static_cast<int>(c));
}

}  // namespace hf::sdl
