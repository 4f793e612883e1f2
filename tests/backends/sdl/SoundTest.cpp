// The synthesised clips and the mixer device (SDL's dummy audio driver: no sound card).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SoundSynth.h"
#include "engine/Runtime.h"
#include "engine/core/Background.h"

namespace hf::sdl::test {
namespace {

// Checks the synthesised clips as plain samples first, then how SdlAudioDevice carries AudioSource
// calls over to SDL_mixer channels. The device fixture starts the device, normally waits for its
// clips and only then builds a Runtime on it, so a Play() can be checked at once through
// ChannelOf, where -1 means no channel. A derived fixture skips the wait to test requests made
// early. The last two tests build the device themselves, because they need control over when, or
// whether, it opens.
TEST(SoundSynthTest, EveryClipIsAudibleWithinRangeAndStartsAndEndsSilent) {
    for (const std::string& name : ClipNames()) {
        const std::vector<float> s = SynthesiseClip(name, 22050);
        // 22050 / 20 is 1102 samples, so a clip must last longer than about 50 ms.
        ASSERT_GT(s.size(), 22050u / 20) << name;
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.1f) << name << " is too quiet to hear";
        EXPECT_LE(peak, 1.0f) << name;
        // A jump at either end clicks, and for a looping tune clicks at every wrap.
        EXPECT_LT(std::abs(s.front()), 0.02f) << name;
        EXPECT_LT(std::abs(s.back()), 0.02f) << name;
    }
    EXPECT_TRUE(ClipLoops("music_normal"));
    EXPECT_TRUE(ClipLoops("music_devil"));
    EXPECT_FALSE(ClipLoops("coin"));
    EXPECT_TRUE(SynthesiseClip("no such clip", 22050).empty());
}

TEST(SoundSynthTest, EffectsAreShortAndTunesLoopForSeconds) {
    for (const std::string& name : ClipNames()) {
        // Samples divided by the rate give seconds: 16000 samples at 8000 a second are 2 seconds,
        // already too long for an effect.
        const double seconds = static_cast<double>(SynthesiseClip(name, 8000).size()) / 8000;
        if (ClipLoops(name))
            EXPECT_GT(seconds, 5) << name;
        else
            EXPECT_LT(seconds, 2) << name;
    }
}

class SoundDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Starts no subsystem, which leaves opening the audio to Start().
        ASSERT_EQ(SDL_Init(0), 0);
        device = std::make_unique<SdlAudioDevice>([this](const std::string& w) { warnings.push_back(w); });
        ASSERT_TRUE(device->Start()) << (warnings.empty() ? "" : warnings.front());
        if (waitForClips) device->WaitForClips();
        RuntimeOptions o;
        o.echoLog = false;
        runtime = std::make_unique<Runtime>(o, *device);
    }
    // The runtime refers to the device, so it goes first, and both go before SDL_Quit. Left to the
    // members' destructors, they would outlive SDL.
    void TearDown() override {
        runtime.reset();
        device.reset();
        SDL_Quit();
    }
    AudioSource& Source(const std::string& clip, bool loop = false) {
        GameObject& o = runtime->world.CreateObject("Sound");
        auto& s = o.Add<AudioSource>();
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    // Read during SetUp, so a derived fixture has to change it before calling the base version.
    bool waitForClips = true;
    std::unique_ptr<SdlAudioDevice> device;
    std::unique_ptr<Runtime> runtime;
    std::vector<std::string> warnings;
};

class SoundWhileClipsAreMadeTest : public SoundDeviceTest {
protected:
    void SetUp() override {
        waitForClips = false;
        SoundDeviceTest::SetUp();
    }
};

TEST_F(SoundWhileClipsAreMadeTest, ASourceAskedToPlayEarlyStartsOnceItsClipIsReady) {
    AudioSource& music = Source("music_normal", true);
    AudioSource& coin = Source("coin");
    music.Play();  // the scene's music, played when its object wakes at start-up
    coin.Play();
    // Withdraws the waiting request, so the coin must still have no channel once the clips are
    // ready.
    coin.Pause();  // changed its mind before the clips were ready
    EXPECT_EQ(device->ChannelOf(music), -1);
    device->WaitForClips();
    EXPECT_GE(device->ChannelOf(music), 0);
    EXPECT_EQ(device->ChannelOf(coin), -1);
}

// Without threads the frames make the clips, one each; with threads a worker does. Either
// way the clips become playable together, and no source sounds before.
TEST_F(SoundWhileClipsAreMadeTest, EveryClipIsMadeAfterEnoughFramesAndNoneSoundsBefore) {
    std::vector<AudioSource*> sources;
    for (const std::string& name : ClipNames()) {
        // Looping keeps even the shortest effect sounding until the final count.
        sources.push_back(&Source(name, true));
        sources.back()->Play();
    }
    auto sounding = [&] {
        return std::count_if(sources.begin(), sources.end(),
                             [&](const AudioSource* s) { return device->ChannelOf(*s) >= 0; });
    };
    if (kThreads) {
        // Waits at least 5 seconds in all before giving up. It stops at the first source heard, so
        // the count below also shows that the others started with it.
        for (int i = 0; i < 5000 && sounding() == 0; ++i) {
            device->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    } else {
        // With three clips, frames 1 and 2 must stay silent and the Update() after the loop makes
        // the third, which starts all of them.
        for (size_t frame = 1; frame < ClipNames().size(); ++frame) {
            device->Update();
            EXPECT_EQ(sounding(), 0) << "after frame " << frame << " of " << ClipNames().size();
        }
        device->Update();
    }
    EXPECT_EQ(sounding(), static_cast<std::ptrdiff_t>(ClipNames().size()));
}

TEST_F(SoundDeviceTest, PlayingTakesAChannelAtTheSourcesVolume) {
    AudioSource& coin = Source("coin");
    coin.volume = 0.5f;
    coin.Play();
    const int channel = device->ChannelOf(coin);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    // A volume of -1 only queries. MIX_MAX_VOLUME is 128, so 0.5 gives 64, and 0.25 below gives
    // 32.
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    coin.SetVolume(0.25f);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 4);
    coin.Play();
    EXPECT_EQ(device->ChannelOf(coin), channel) << "playing again restarts on the same channel";
    AudioSource& honey = Source("honey");
    honey.Play();
    EXPECT_NE(device->ChannelOf(honey), channel) << "two sounds at once";
}

TEST_F(SoundDeviceTest, VolumeChangesMadeDirectlyReachTheChannelEachFrame) {
    AudioSource& music = Source("music_normal", true);
    music.Play();
    music.volume = 0.1f;  // a plain write, as a scene or the console makes it
    device->Update();
    // 0.1 * 128 is 12.8, so the expected 13 requires rounding, not truncation.
    EXPECT_EQ(Mix_Volume(device->ChannelOf(music), -1), 13);
}

TEST_F(SoundDeviceTest, PauseAndStopActOnTheSourcesChannelOnly) {
    AudioSource& music = Source("music_normal", true);
    AudioSource& coin = Source("coin");
    music.Play();
    coin.Play();
    const int m = device->ChannelOf(music), c = device->ChannelOf(coin);
    music.Pause();
    EXPECT_TRUE(Mix_Paused(m));
    EXPECT_FALSE(Mix_Paused(c));
    coin.Stop();
    EXPECT_FALSE(Mix_Playing(c));
    EXPECT_EQ(device->ChannelOf(coin), -1);
    // Mix_Playing also counts paused channels, which is how a pause is told from a stop here.
    EXPECT_TRUE(Mix_Playing(m)) << "paused, not stopped";
}

TEST_F(SoundDeviceTest, TheSoundOfADestroyedSourceStops) {
    AudioSource& music = Source("music_normal", true);
    music.Play();
    // Taken before Destroy, since the source cannot be asked for its channel once its object is
    // gone.
    const int channel = device->ChannelOf(music);
    runtime->world.Destroy(music.gameObject());
    runtime->world.Frame();
    device->Update();
    EXPECT_FALSE(Mix_Playing(channel));
    AudioSource& coin = Source("coin");
    coin.Play();
    EXPECT_GE(device->ChannelOf(coin), 0);
}

TEST_F(SoundDeviceTest, AnUnknownClipIsSilentWithOneWarning) {
    AudioSource& odd = Source("kazoo");
    odd.Play();
    // The second Play() must not add another warning.
    odd.Play();
    EXPECT_EQ(device->ChannelOf(odd), -1);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST(SoundDeviceOpenTest, MusicAskedForBeforeTheDeviceOpensStartsWhenItDoes) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    {
        // Declared before the runtime that refers to it, and the inner scope ends both before
        // SDL_Quit. The device has no warning callback here.
        SdlAudioDevice device(nullptr);
        RuntimeOptions o;
        o.echoLog = false;
        Runtime runtime(o, device);
        auto& music = runtime.world.CreateObject("Music").Add<AudioSource>();
        music.clip = "music_normal";
        music.loop = true;
        music.Play();  // the scene loads before the first frame; the device opens after it
        ASSERT_TRUE(device.Start());
        device.WaitForClips();
        const int channel = device.ChannelOf(music);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(Mix_Playing(channel));
    }
    SDL_Quit();
}

TEST(SoundDeviceOpenTest, NoAudioDeviceMeansSilenceAndOneWarning) {
    // Replaces a driver already set, unlike the other tests.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Outside the scope below, because the device's callback holds a reference to it.
    std::vector<std::string> warnings;
    {
        SdlAudioDevice device([&](const std::string& w) { warnings.push_back(w); });
        EXPECT_FALSE(device.Start());
        RuntimeOptions o;
        o.echoLog = false;
        Runtime runtime(o, device);
        GameObject& obj = runtime.world.CreateObject("Sound");
        auto& s = obj.Add<AudioSource>();
        s.clip = "coin";
        s.Play();  // nothing to play on, and nothing breaks
        device.Update();
        // The source keeps its own playing state even though no channel sounds.
        EXPECT_TRUE(s.isPlaying);
    }
    // Puts a working driver back, as the other tests' setenv calls do not overwrite and would keep
    // the bad name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(warnings.size(), 1u);
    SDL_Quit();
}

}  // namespace
}  // namespace hf::sdl::test
