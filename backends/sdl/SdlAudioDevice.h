#pragma once
// The sound device: SDL2_mixer channels playing the synthesised clips. Each playing audio
// source owns a channel; its volume is copied to the channel every frame. When no audio
// device opens, the game plays on silently after one warning.
//
// The device opens after the first frame is on screen (probing a machine without a sound
// card can take a tenth of a second) and the clips are synthesised on a worker thread, or,
// in a build without threads, one clip a frame (a tune takes a few milliseconds). The clips
// become playable together, once all are made; a source asked to play before then starts as
// soon as they are, if it still wants to.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "backends/sdl/SdlHandles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Background.h"
#include "engine/core/Handle.h"

namespace hf::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    using Warn = std::function<void(const std::string&)>;
    explicit SdlAudioDevice(Warn warn);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the audio device and starts making the clips; false (after one warning) when
    // there is no device, and the game plays on silently.
    bool Start();
    bool Open() const { return open_; }

    void Play(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource& source) override;

    // Once a frame: the clips are taken once made (without threads, the next one is made
    // first); channel volumes follow their sources; the channels of sources that are gone
    // (their scene was left) fall silent.
    void Update();
    // Silences everything (window minimised) or lets it play on.
    void PauseAll(bool paused);

    // The channel a source plays on, or -1.
    int ChannelOf(const AudioSource& source) const;
    // Waits for the synthesis to finish (without threads, makes the rest of the clips here)
    // and makes the clips playable (tests; Update does it without waiting).
    void WaitForClips();

private:
    bool Owns(const AudioSource& source) const;
    Mix_Chunk* Clip(const std::string& name);
    void TakeClips();

    Warn warn_;
    bool started_ = false;
    bool open_ = false;
    std::map<std::string, ChunkPtr, std::less<>> clips_;
    Background<std::pair<std::string, std::vector<unsigned char>>> synthesis_;  // WAV files
    std::vector<hf::Handle<AudioSource>> waiting_;  // asked to play before the clips were made
    std::vector<hf::Handle<AudioSource>> owners_;   // per channel
    std::set<std::string, std::less<>> warned_;
};

// A clip of mono samples as a 16-bit WAV file in memory, for Mix_LoadWAV_RW to convert to
// the device's format.
std::vector<unsigned char> WavFile(const std::vector<float>& samples, int rate);

}  // namespace hf::sdl
