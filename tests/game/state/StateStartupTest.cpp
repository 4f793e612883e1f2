// The factory scene's start-up: new-game values, loading the saved keys, and what the
// loaded progress shows.
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Controls.h"
#include "game/state/SaveData.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// The value a saved field holds, read through the schema as the console would.
double SchemaValue(const GameController& gc, std::string_view name) {
    const FieldInfo* f = G::StaticType().FindField(name);
    EXPECT_NE(f, nullptr) << name;
    return f ? AsNumber(f->codec->Get(f->Address(const_cast<GameController*>(&gc)))) : -1;
}

TEST_F(StateTest, CleanStoreStartsANewGame) {
    GameController& gc = OpenFactory();
    EXPECT_EQ(SharedState::Money, 500);
    EXPECT_EQ(SharedState::Level, 1);
    EXPECT_EQ(SharedState::targetExp, 100.0f);
    EXPECT_EQ(SharedState::currentExp, 0.0f);
    EXPECT_EQ(SharedState::showExp, 0.0f);
    EXPECT_EQ(SharedState::HoneyTank, 100);
    for (int32_t level :
         {SharedState::LevelBelt, SharedState::LevelPump, SharedState::LevelGear, SharedState::LevelTank})
        EXPECT_EQ(level, 1);
    EXPECT_EQ(SharedState::MachineSpeed, 1);
    EXPECT_EQ(gc.ResearchSpeed, 1);
    EXPECT_EQ(gc.CheckLevel, 1);
    EXPECT_EQ(gc.StaffInt, 1);
    EXPECT_EQ(gc.Musicvolume->value, 0.0f);
    EXPECT_EQ(gc.Fxvolume->value, 0.0f);
    EXPECT_TRUE(gc.PopupHowtoPlay->ActiveSelf());
    EXPECT_TRUE(gc.SoundNormal->ActiveSelf());
    EXPECT_FALSE(gc.SoundDevil->ActiveSelf());
    // The scene plays the normal music by itself.
    EXPECT_TRUE(gc.music->isPlaying);
}

TEST_F(StateTest, FullStoreOverridesEveryField) {
    // Distinct values for all 48 keys; the three experience keys are floats.
    NewRun();
    int32_t value = 2;
    for (const SavedKey& row : SavedKeys()) {
        if (row.IsFloat())
            prefs().SetFloat(row.key, static_cast<float>(value) + 0.5f);
        else
            prefs().SetInt(row.key, value);
        ++value;
    }
    prefs().SetFloat("Music", 0.25f);
    prefs().SetFloat("Fx", 0.75f);
    prefs().Commit();
    world().LoadSceneNow("Game");
    const GameController& gc = Controller();

    value = 2;
    for (const SavedKey& row : SavedKeys()) {
        const double expected = row.IsFloat() ? value + 0.5 : value;
        EXPECT_EQ(SchemaValue(gc, row.key), expected) << row.key;
        ++value;
    }
    EXPECT_EQ(gc.Musicvolume->value, 0.25f);
    EXPECT_EQ(gc.Fxvolume->value, 0.75f);
    // Howtoplay and WallpaperSky hold values other than 0 and 1: the panel and the music
    // only react to exactly 0 and exactly 1.
    EXPECT_FALSE(gc.PopupHowtoPlay->ActiveSelf());
    EXPECT_TRUE(gc.SoundNormal->ActiveSelf());
    // Loaded amounts are the baseline of the coin and honey sounds.
    EXPECT_EQ(gc.MoneySound, SharedState::Money);
    EXPECT_EQ(gc.HoneySound, SharedState::HoneyTotol);
}

TEST_F(StateTest, SavedKeysAreTheFieldsOfTheSameName) {
    // Every key is spelled as its field; 26 of them are class-wide, 23 belong to the object.
    std::set<std::string_view> keys;
    int objectKeys = 0;
    for (const SavedKey& row : SavedKeys()) {
        EXPECT_TRUE(keys.insert(row.key).second) << "twice: " << row.key;
        EXPECT_EQ(row.field, G::StaticType().FindField(row.key)) << row.key;
        objectKeys += row.field->classWide ? 0 : 1;
    }
    EXPECT_EQ(keys.size(), 49u);
    EXPECT_EQ(objectKeys, 23);
}

TEST_F(StateTest, DevilModeAndSeenHowToPlayFromTheStore) {
    NewRun();
    prefs().SetInt("WallpaperSky", 1);
    prefs().SetInt("Howtoplay", 1);
    world().LoadSceneNow("Game");
    const GameController& gc = Controller();
    EXPECT_FALSE(gc.SoundNormal->ActiveSelf());
    EXPECT_TRUE(gc.SoundDevil->ActiveSelf());
    EXPECT_FALSE(gc.PopupHowtoPlay->ActiveSelf());
    EXPECT_FALSE(gc.SoundNormal->Get<AudioSource>()->isPlaying);  // hidden with its object
    EXPECT_TRUE(gc.SoundDevil->Get<AudioSource>()->isPlaying);
    // The music the tick sets the volume of is the one that is heard.
    EXPECT_EQ(gc.music.Get(), gc.SoundDevil->Get<AudioSource>());
}

TEST_F(StateTest, KeptFieldsCarryOverBetweenVisitsOfOneRun) {
    GameController* gc = &OpenFactory();
    SharedState::TotolScore = 4321;
    SharedState::currentExp = 42.5f;
    SharedState::WallpaperSky = 1;
    SharedState::Money = 777;
    SharedState::Level = 12;
    Named<int32_t>(*gc, "StaffHire2") = 1;
    world().LoadSceneNow("Game");  // no save in between
    gc = &Controller();
    EXPECT_EQ(SharedState::TotolScore, 4321);
    EXPECT_EQ(SharedState::currentExp, 42.5f);
    EXPECT_EQ(SharedState::WallpaperSky, 1);
    EXPECT_FALSE(gc->SoundNormal->ActiveSelf());
    // Assigned at every start-up, or re-created with the scene.
    EXPECT_EQ(SharedState::Money, 500);
    EXPECT_EQ(SharedState::Level, 1);
    EXPECT_EQ(Named<int32_t>(*gc, "StaffHire2"), 0);
}

TEST_F(StateTest, StoredMoneyAboveTheCapIsCutByTheFirstTick) {
    NewRun();
    prefs().SetInt("Money", 1500000);
    prefs().SetInt("Level", 1200);
    world().LoadSceneNow("Game");
    EXPECT_EQ(SharedState::Money, 1500000);
    EXPECT_EQ(SharedState::Level, 1200);
    Frames(1);
    EXPECT_EQ(SharedState::Money, 999999);
    EXPECT_EQ(SharedState::Level, 999);
}

TEST_F(StateTest, LoadedAmountsPlayNoSoundInTheFirstTick) {
    NewRun();
    prefs().SetInt("Money", 800);
    prefs().SetInt("HoneyTotol", 50);
    world().LoadSceneNow("Game");
    Frames(1);
    EXPECT_EQ(Object("Sounds/SoundCoin").Get<AudioSource>()->plays, 0);
    EXPECT_EQ(Object("Sounds/SoundHoney").Get<AudioSource>()->plays, 0);
}

TEST_F(StateTest, StartUpClearsWhatWasInProgress) {
    GameController* gc = &OpenFactory();
    SharedState::Research = 1;
    SharedState::currentResearchDelay = 30;
    Named<bool>(*gc, "Research5True") = true;
    gc->ResearchSpeed = 7;
    world().LoadSceneNow("Game");
    gc = &Controller();
    EXPECT_EQ(SharedState::Research, 0);
    EXPECT_FALSE(Named<bool>(*gc, "Research5True"));
    EXPECT_EQ(gc->ResearchSpeed, 1);
    EXPECT_EQ(SharedState::currentResearchDelay, 30.0f);  // kept: only the flags say what runs
}

// The developer panel (test money, reset) is there only for a run with --debug, which sets
// "debug" to true; false, or none, hides it even where the scene shows it.
TEST_F(StateTest, DeveloperPanelOnlyWithDebug) {
    struct Case {
        const char* setting;  // nullptr: none
        bool sceneShows;
        bool shown;
    };
    for (const Case& c :
         {Case{nullptr, false, false}, Case{nullptr, true, false}, Case{"debug=false", true, false},
          Case{"debug=true", false, true}, Case{"debug=0", true, false}}) {
        World& w = c.setting ? NewRun({c.setting}) : NewRun();
        w.LoadSceneNow("Game");
        if (c.sceneShows) {
            // As if the scene file had the panel shown: the start-up's choice holds, not the file's.
            Object("Canvas/DeveloperPanel").SetActive(true);
            Controller().ShowDeveloperPanel();
        }
        EXPECT_EQ(Object("Canvas/DeveloperPanel").ActiveSelf(), c.shown) << (c.setting ? c.setting : "none");
    }
}

}  // namespace
}  // namespace hf::state_testing
