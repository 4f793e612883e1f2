// The factory's background music, normal or devil-mode, plays at the music slider's volume.
#include "engine/audio/AudioSource.h"
#include "engine/ui/Controls.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

struct MusicCase {
    const char* name;
    int32_t wallpaperSky;
    float musicVolume;
    const char* heard;  // the background-sound object that plays
    const char* silent;
};

class HeardMusic : public StateTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(HeardMusic, FollowsTheMusicSlider) {
    const MusicCase& c = GetParam();
    NewRun();
    prefs().SetInt("WallpaperSky", c.wallpaperSky);
    prefs().SetFloat("Music", c.musicVolume);
    world().LoadSceneNow("Game");
    GameController& gc = Controller();
    AudioSource* heard = Object(c.heard).Get<AudioSource>();
    Frames(1);
    EXPECT_EQ(gc.music.Get(), heard);
    EXPECT_TRUE(heard->isPlaying);
    EXPECT_EQ(heard->volume, c.musicVolume);
    EXPECT_FALSE(Object(c.silent).Get<AudioSource>()->isPlaying);

    // Moving the slider reaches the music in the next tick.
    gc.Musicvolume->SetValue(0.5f);
    Frames(1);
    EXPECT_EQ(heard->volume, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    StateTest, HeardMusic,
    ::testing::Values(MusicCase{"DevilAtZero", 1, 0.0f, "Sounds/SoundDevil", "Sounds/SoundNormal"},
                      MusicCase{"DevilAtAQuarter", 1, 0.25f, "Sounds/SoundDevil", "Sounds/SoundNormal"},
                      MusicCase{"NormalAtZero", 0, 0.0f, "Sounds/SoundNormal", "Sounds/SoundDevil"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace hf::state_testing
