// The sound components: class-wide sources, their volumes from the store, and play and
// pause calls from anywhere.
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Console.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Controls.h"
#include "game/factory/GameController.h"
#include "game/feedback/Sounds.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

// Drives the sound components through their class-wide play and pause calls and reads plays,
// volume and isPlaying back from the audio sources under "Sounds". Volumes come from the
// preference store: "Fx" reaches the effects with each frame while they are enabled, "Music"
// reaches the music only when its scene starts. So a test stores a value first, then steps a frame
// or loads the scene, and only then looks. The console tests write to the same sources from
// outside, and the last test reaches the classes through the type registry.
struct Effect {
    const char* object;
    std::function<void()> play;
};

// Built once, on the first call. The first entry names the object below "Sounds", which need not
// match the class: SoundCoinManager plays through "SoundCoin". The music is left out because it
// follows "Music" and not "Fx".
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects{
        {"SoundBuy", SoundBuyManager::PlaySoundBuy},
        {"SoundNomoney", SoundNomoney::PlaySoundNomoney},
        {"SoundCoin", SoundCoinManager::PlaySoundCoin},
        {"SoundHoney", SoundHoneyManager::PlaySoundHoney},
        {"SoundGetnew", SoundGetnew::PlaySoundGetnew},
        {"SoundLvup", SoundLvup::PlaySoundLvup},
        {"SoundClearFirstStep", SoundClearFirstStep::PlaySoundClear},
        {"SoundDevilManager", SoundDevilManager::PlayDevilSound},
        {"SoundKill", SoundKill::PlaySoundKill},
        {"SuondLvup", SuondLvup::PlaySoundLvup},
    };
    return effects;
}

class SoundTest : public StateTest {
protected:
    // Looks the object up again on each call, so after a scene load it gives the new scene's
    // source. The object must exist and carry an AudioSource, since the result is dereferenced
    // unchecked.
    AudioSource& Source(const std::string& object) { return *Object("Sounds/" + object).Get<AudioSource>(); }
};

TEST_F(SoundTest, NeverStoredVolumesAreSilent) {
    OpenFactory();
    Frames(1);
    for (const Effect& e : Effects()) {
        e.play();
        // Silence does not suppress the start: the play still counts although the volume is 0.
        EXPECT_EQ(Source(e.object).plays, 1) << e.object;
        EXPECT_EQ(Source(e.object).volume, 0.0f) << e.object;
    }
    EXPECT_EQ(Source("SoundManager").volume, 0.0f);
}

TEST_F(SoundTest, EffectsFollowFxFromTheNextFrameMusicKeepsItsVolume) {
    NewRun();
    // Stored before the load, because the music takes its volume while the scene starts. The check
    // after the load passes without a single frame.
    prefs().SetFloat("Music", 0.8f);
    world().LoadSceneNow("Game");
    EXPECT_EQ(Source("SoundManager").volume, 0.8f);
    prefs().SetFloat("Fx", 0.5f);
    // Differs from both 0.8 and the effects' 0.5, so music that wrongly followed either key would
    // show.
    prefs().SetFloat("Music", 0.1f);
    Frames(1);
    for (const Effect& e : Effects()) EXPECT_EQ(Source(e.object).volume, 0.5f) << e.object;
    EXPECT_EQ(Source("SoundManager").volume, 0.8f);
    world().LoadSceneNow("Game");  // the music reads its volume when its scene starts
    EXPECT_EQ(Source("SoundManager").volume, 0.1f);
}

// The effects are not stepped one by one; a change while they play still reaches each of
// them in the next frame, also in a second factory of the same run.
TEST_F(SoundTest, PlayingEffectsFollowTheOptionsSliderOnceConfirmed) {
    NewRun();
    for (int factory = 0; factory < 2; ++factory) {
        SCOPED_TRACE(factory);
        world().LoadSceneNow("Game");
        Frames(1);
        for (const Effect& e : Effects()) e.play();
        std::ostringstream out;
        Console console(world(), out);
        ASSERT_EQ(console.Execute("call GameController.OpenOption").status, Console::Status::Ok) << out.str();
        // Fetched inside the loop because each pass loads the scene anew.
        GameController& gc = Controller();
        const float fx = factory == 0 ? 0.75f : 0.25f;
        gc.Fxvolume->SetValue(fx);
        Frames(1);  // the slider alone is not the stored volume
        // In the first pass nothing is stored yet, hence 0. In the second the store still holds
        // the 0.75 confirmed in the first, although the slider already stands at 0.25.
        EXPECT_EQ(Source("SoundCoin").volume, factory == 0 ? 0.0f : 0.75f);
        ASSERT_EQ(console.Execute("call GameController.OptionOk").status, Console::Status::Ok) << out.str();
        Frames(1);
        for (const Effect& e : Effects()) {
            EXPECT_EQ(Source(e.object).volume, fx) << e.object;
            // Still 1: the new volume reached the running sound without starting it again. The
            // count begins afresh in the second pass because the scene has new sources.
            EXPECT_EQ(Source(e.object).plays, 1) << e.object;
        }
    }
}

// Set from the console, an effect's volume holds until the next frame, which puts the stored
// one back; a switched-off sound leaves its source alone until it is switched on again.
TEST_F(SoundTest, AnEffectsVolumeSetFromTheConsoleGoesBackToTheStoredOne) {
    OpenFactory();
    prefs().SetFloat("Fx", 0.5f);
    Frames(1);
    SoundKill::PlaySoundKill();
    std::ostringstream out;
    Console console(world(), out);
    // Reports a failing line with its text and goes on with the rest. The "expect" lines rely on
    // the status to report a mismatch.
    auto run = [&](const std::string& line) {
        const Console::Result r = console.Execute(line);
        EXPECT_EQ(r.status, Console::Status::Ok) << line << ": " << r.message;
    };
    // The volumes used here are exact in binary, so the == in the "expect" lines needs no
    // tolerance.
    run("set SoundKill.volume 0.125");
    run("set SoundCoinManager.volume 0.875");
    // No frame lies between the set and this line, so the written value is still there.
    run("expect SoundKill.volume == 0.125");
    run("frames 1");
    run("expect SoundKill.volume == 0.5");
    run("expect SoundCoinManager.volume == 0.5");
    run("expect SoundKill.isPlaying == true");

    // Only the component is switched off, not its object. Without its frame step nothing restores
    // 0.5, so 0.25 outlasts two frames.
    Object("Sounds/SoundKill").Get<SoundKill>()->enabled = false;
    run("set SoundKill.volume 0.25");
    run("frames 2");
    run("expect SoundKill.volume == 0.25");
    Object("Sounds/SoundKill").Get<SoundKill>()->enabled = true;
    run("frames 1");
    run("expect SoundKill.volume == 0.5");
}

TEST_F(SoundTest, AStoredVolumeThatIsNoFiniteNumberIsSilenceAndTheStoreKeepsIt) {
    NewRun();
    // NaN goes through the music's read at scene start, infinity through the effects' read in each
    // frame, so both paths meet a value that is not finite.
    prefs().SetFloat("Music", std::numeric_limits<float>::quiet_NaN());
    prefs().SetFloat("Fx", std::numeric_limits<float>::infinity());
    world().LoadSceneNow("Game");
    Frames(1);
    EXPECT_EQ(Source("SoundManager").volume, 0.0f);
    for (const Effect& e : Effects()) EXPECT_EQ(Source(e.object).volume, 0.0f) << e.object;
    // Only the volume handed to the sources becomes 0. The store is not rewritten.
    EXPECT_TRUE(std::isinf(prefs().GetFloat("Fx")));
}

TEST_F(SoundTest, TheTwoLevelUpSoundsAreIndependent) {
    OpenFactory();
    SoundLvup::PlaySoundLvup();
    EXPECT_EQ(Source("SoundLvup").plays, 1);
    EXPECT_EQ(Source("SuondLvup").plays, 0);
    SuondLvup::PlaySoundLvup();
    // Pausing the second sound must leave the first one playing, which a shared source would not
    // allow.
    SuondLvup::PauseSoundLvup();
    EXPECT_TRUE(Source("SoundLvup").isPlaying);
    EXPECT_FALSE(Source("SuondLvup").isPlaying);
    EXPECT_EQ(Source("SuondLvup").plays, 1);
}

TEST_F(SoundTest, CoinInConsecutiveFramesStartsTwice) {
    OpenFactory();
    SoundCoinManager::PlaySoundCoin();
    Frames(1);
    SoundCoinManager::PlaySoundCoin();
    Frames(1);
    EXPECT_EQ(Source("SoundCoin").plays, 2);
}

TEST_F(SoundTest, PauseStopsAndPlayRestarts) {
    OpenFactory();
    SoundClearFirstStep::PlaySoundClear();
    SoundClearFirstStep::PauseSoundClear();
    EXPECT_FALSE(Source("SoundClearFirstStep").isPlaying);
    // Nothing pauses this one: its clip runs out, and isPlaying must fall by itself.
    SoundGetnew::PlaySoundGetnew();
    Frames(90);  // longer than the clip
    EXPECT_FALSE(Source("SoundGetnew").isPlaying);
}

TEST_F(SoundTest, CallsWithoutALiveSourceDoNothing) {
    // Before any instance has started in this run.
    NewRun();
    // There is nothing to compare here or at the end of the test. Returning without a crash is the
    // result.
    SoundCoinManager::PlaySoundCoin();
    SoundKill::PauseSoundKill();
    // After the scene that held them has gone.
    world().LoadSceneNow("Game");
    // A copy of the class-wide handle. Both must turn empty when the scene goes, so a handle kept
    // elsewhere does not point at a dead source either.
    const Handle<AudioSource> coin = SoundCoinManager::audioCoinSrc;
    ASSERT_TRUE(coin);
    world().LoadSceneNow("Main");
    EXPECT_FALSE(coin);
    EXPECT_FALSE(SoundCoinManager::audioCoinSrc);
    SoundCoinManager::PlaySoundCoin();
    SoundLvup::PauseSoundLvup();
}

TEST_F(SoundTest, EveryClassIsReachableByName) {
    struct Row {
        const char* type;
        const char* source;
        const char* play;
        const char* pause;  // nullptr: none
        // Compared with the registry's address, which proves that the name leads to this very
        // variable and not to another of the same name.
        const void* address;
    };
    const Row rows[] = {
        {"SoundManager", "audioSrc", "PlaySound", "PauseSound", &SoundManager::audioSrc},
        {"SoundBuyManager", "audioBuySrc", "PlaySoundBuy", nullptr, &SoundBuyManager::audioBuySrc},
        {"SoundNomoney", "audioNomoneySrc", "PlaySoundNomoney", nullptr, &SoundNomoney::audioNomoneySrc},
        {"SoundCoinManager", "audioCoinSrc", "PlaySoundCoin", nullptr, &SoundCoinManager::audioCoinSrc},
        {"SoundHoneyManager", "audioHoneySrc", "PlaySoundHoney", nullptr, &SoundHoneyManager::audioHoneySrc},
        {"SoundGetnew", "audioGetnew", "PlaySoundGetnew", "PauseSoundGetnew", &SoundGetnew::audioGetnew},
        {"SoundLvup", "audioLvup", "PlaySoundLvup", "PauseSoundLvup", &SoundLvup::audioLvup},
        {"SoundClearFirstStep", "audioClearFirstStepSrc", "PlaySoundClear", "PauseSoundClear",
         &SoundClearFirstStep::audioClearFirstStepSrc},
        {"SoundDevilManager", "audioDevilSrc", "PlayDevilSound", "PauseDevilSound",
         &SoundDevilManager::audioDevilSrc},
        {"SoundKill", "audioKill", "PlaySoundKill", "PauseSoundKill", &SoundKill::audioKill},
        {"SuondLvup", "audioLvup", "PlaySoundLvup", "PauseSoundLvup", &SuondLvup::audioLvup},
    };
    for (const Row& r : rows) {
        const TypeInfo* t = Types().Find(r.type);
        ASSERT_NE(t, nullptr) << r.type;
        const FieldInfo* f = t->FindField(r.source);
        ASSERT_NE(f, nullptr) << r.type;
        EXPECT_TRUE(f->classWide);
        EXPECT_EQ(f->staticAddress, r.address) << r.type;
        ASSERT_NE(t->FindOp(r.play), nullptr) << r.type;
        EXPECT_TRUE(t->FindOp(r.play)->classWide);
        if (r.pause) {
            ASSERT_NE(t->FindOp(r.pause), nullptr) << r.type;
            EXPECT_TRUE(t->FindOp(r.pause)->classWide);
        }
        // An exact count, so a further registered operation fails too. For rows without a pause
        // this is the check that there is none.
        EXPECT_EQ(t->ops.size(), r.pause ? 2u : 1u) << r.type;
    }
    // Spelled alike, yet two sources.
    EXPECT_NE(static_cast<const void*>(&SoundLvup::audioLvup),
              static_cast<const void*>(&SuondLvup::audioLvup));
}

}  // namespace
}  // namespace hf::state_testing
