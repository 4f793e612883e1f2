// The frame tick: limits, the looks of wallpaper, sky and machines, the tank capacity and
// honey clamp, the figures, and the coin and honey sounds.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Controls.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// Which entries of a list of looks are shown.
std::vector<bool> Shown(const std::vector<Handle<GameObject>>& looks) {
    // ActiveSelf reads the object's own switch. The result has one entry per look, so comparing it
    // with OnlyEntry also checks how long the list is.
    std::vector<bool> r;
    for (const auto& h : looks) r.push_back(h->ActiveSelf());
    return r;
}
// Builds the picture of exactly one look being on: OnlyEntry(4, 1) is false, true, false, false.
// `shown` must be below `n`, because the index is not checked.
std::vector<bool> OnlyEntry(size_t n, size_t shown) {
    std::vector<bool> r(n, false);
    r[shown] = true;
    return r;
}

// Each value is set past its limit for one frame. The second frame then tries a negative amount
// and a score exactly at its limit, and both must come through unchanged.
TEST_F(StateTest, LimitsCutOnlyFromAbove) {
    OpenFactory();
    SharedState::Level = 1000;
    SharedState::Money = 1000000;
    SharedState::TotolScore = 2000000;
    Frames(1);
    EXPECT_EQ(SharedState::Level, 999);
    EXPECT_EQ(SharedState::Money, 999999);
    EXPECT_EQ(SharedState::TotolScore, 999999);
    SharedState::Money = -40;
    SharedState::TotolScore = 999999;
    Frames(1);
    EXPECT_EQ(SharedState::Money, -40);
    EXPECT_EQ(SharedState::TotolScore, 999999);
}

TEST_F(StateTest, TankLevelSetsLookCapacityAndHoneyBound) {
    struct Case {
        int32_t levelTank, honey, honeyTankBefore;
        size_t look;
        int32_t honeyTankAfter, honeyAfter;
    };
    // Levels 1 to 4 show entry level - 1, and any other level shows entry 0. Level 2 with 250
    // honey sets the capacity to 200 and cuts the honey to 200, while 150 honey fits and stays.
    const Case cases[] = {
        {1, 150, 100, 0, 100, 100},  // the stored honey of a first tank
        {1, 150, 999, 0, 999, 100},  // capacity left alone, the bound is still 100
        {2, 250, 100, 1, 200, 200}, {2, 150, 100, 1, 200, 150},
        {3, 350, 100, 2, 300, 300}, {4, 1200, 100, 3, 999, 999},  // devil mode: 999, not 400
        {4, 400, 100, 3, 999, 400}, {0, -5, 100, 0, 100, 0},      // pests drove it below zero
        {7, 101, 300, 0, 300, 100},  // out-of-range level counts as the first tank
    };
    GameController& gc = OpenFactory();
    // The rows share one scene and its class-wide state, so each sets all three inputs. HoneyTank
    // matters most: a first tank leaves it alone, so without the reset the last row would see the
    // 100 left by the row before, not its own 300.
    for (const Case& c : cases) {
        SharedState::LevelTank = c.levelTank;
        SharedState::Honey = c.honey;
        SharedState::HoneyTank = c.honeyTankBefore;
        Frames(1);
        SCOPED_TRACE(::testing::Message() << "LevelTank " << c.levelTank << ", Honey " << c.honey);
        EXPECT_EQ(Shown(gc.Tanks), OnlyEntry(4, c.look));
        EXPECT_EQ(SharedState::HoneyTank, c.honeyTankAfter);
        EXPECT_EQ(SharedState::Honey, c.honeyAfter);
    }
}

TEST_F(StateTest, MachineLevelsPickTheirLook) {
    GameController& gc = OpenFactory();
    // Levels 1 to 4 pick entries 0 to 3; 0, 5 and -1 fall back to entry 0. The first entry spells
    // out std::pair because the bare braces after it take their type from it.
    for (auto [level, look] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 3}, {0, 0}, {5, 0}, {-1, 0}}) {
        SharedState::LevelBelt = level;
        SharedState::LevelPump = level;
        SharedState::LevelGear = level;
        Frames(1);
        SCOPED_TRACE(::testing::Message() << "level " << level);
        EXPECT_EQ(Shown(gc.Belt), OnlyEntry(4, look));
        EXPECT_EQ(Shown(gc.Pump), OnlyEntry(4, look));
        EXPECT_EQ(Shown(gc.Gear), OnlyEntry(4, look));
        // The small gear has no level of its own here: LevelGear drives both gear lists.
        EXPECT_EQ(Shown(gc.SmallGear), OnlyEntry(4, look));
    }
    // The machines are independent of each other.
    SharedState::LevelBelt = 2;
    SharedState::LevelPump = 3;
    SharedState::LevelGear = 1;
    // Three different levels, so a machine reading another's level would show the wrong look: 2, 3
    // and 1 must give entries 1, 2 and 0.
    Frames(1);
    EXPECT_EQ(Shown(gc.Belt), OnlyEntry(4, 1));
    EXPECT_EQ(Shown(gc.Pump), OnlyEntry(4, 2));
    EXPECT_EQ(Shown(gc.Gear), OnlyEntry(4, 0));
}

TEST_F(StateTest, WallpaperAndDevilSky) {
    GameController& gc = OpenFactory();
    // Values 1 to 3 pick entries 0 to 2; 0 and 7 fall back to the first wallpaper.
    for (auto [wallpaper, look] : {std::pair{1, 0}, {2, 1}, {3, 2}, {0, 0}, {7, 0}}) {
        SharedState::Wallpaper = wallpaper;
        Frames(1);
        EXPECT_EQ(Shown(gc.WallpaperBG), OnlyEntry(3, look)) << "Wallpaper " << wallpaper;
    }
    // Only the exact value 1 shows the sky and its icon. The 0 right after it proves that they are
    // switched off again, and the 2 that other non-zero values do not count.
    for (auto [sky, shown] : {std::pair{1, true}, {0, false}, {2, false}}) {
        SharedState::WallpaperSky = sky;
        Frames(1);
        EXPECT_EQ(gc.WallpaperSkyBG->ActiveSelf(), shown) << "WallpaperSky " << sky;
        EXPECT_EQ(gc.IconDevilBottom->ActiveSelf(), shown) << "WallpaperSky " << sky;
    }
}

TEST_F(StateTest, FiguresAreWrittenAfterTheLimits) {
    GameController& gc = OpenFactory();
    // Above the limit on purpose: the label must read 999999, which it can only do if the cut
    // comes before the writing.
    SharedState::Money = 1234567;
    SharedState::Level = 42;
    SharedState::EaringMoney = 98765;
    SharedState::TotolScore = -3;
    SharedState::HoneyTotol = 4000;
    SharedState::Honey = 77;
    SharedState::BeeDelivery = 5;
    SharedState::BeeSpeed = 6;
    SharedState::ProductUsed = 25;
    SharedState::ProductPrice = 90;
    SharedState::MachineSpeed = 11;
    SharedState::BeeLevel = 13;
    SharedState::CheckReview = 2;
    gc.ResearchSpeed = 19;
    gc.StaffNumber = 3;
    // Named casts the field's address without checking its type, so the template argument must
    // match the field's declared type. Slot 2 is left unset and must read 0.
    Named<int32_t>(gc, "StaffResearchSlot1") = 1;
    Named<int32_t>(gc, "StaffResearchSlot3") = 4;
    gc.CheckLevel = 0;
    // 42.5 is a half and must be shown as 43, where rounding halves to even would give 42. 110.25
    // is shown as 110, yet the slider's maximum below keeps the fraction.
    SharedState::currentExp = 42.5f;
    SharedState::targetExp = 110.25f;
    Frames(1);
    const std::pair<const Handle<Text>&, const char*> expected[] = {
        {gc.MoneyTMP, "999999"},
        {gc.LvTMP, "42"},
        {gc.EaringMoneyTMP, "98765"},
        {gc.TotolScoreReportTMP, "-3"},
        {gc.HoneyTotolReportTMP, "4000"},
        {gc.HoneyReportTMP, "77"},
        {gc.HoneyTankReportTMP, "100"},
        {gc.BeeDeliveryTMP, "5"},
        {gc.BeeSpeedReportTMP, "6"},
        {gc.ProductUseReportTMP, "25"},
        {gc.ProductPriceReportTMP, "90"},
        {gc.MachineSpeedReportTMP, "11"},
        {gc.ResearchSpeedReportTMP, "19"},
        {gc.ResearchSpeedTableTMP, "19"},
        {gc.StaffNumberHireTMP, "3"},
        {Named<Handle<Text>>(gc, "StaffCheck1Text"), "1"},
        {Named<Handle<Text>>(gc, "StaffCheck2Text"), "0"},
        {Named<Handle<Text>>(gc, "StaffCheck3Text"), "4"},
        // Level 42 is no milestone: the milestone check, earlier in the tick, opened it again.
        {gc.CheckLevelupTextTest, "1"},
        {gc.BeeLevelTextTest, "13"},
        {gc.CheckReviewTextTest, "2"},
        {gc.CurrntExpText, "Current  :43"},
        {gc.TargetExpText, "Target  :110"},
    };
    for (const auto& [label, text] : expected) EXPECT_EQ(label->text, text) << label->gameObject().name;
    EXPECT_EQ(gc.SliderSumScore->maxValue, 110.25f);
}

// Figures are written when their number changes, so a number changed outside the tick (an
// import reloading the progress, the console) and a label named anew must still show at once.
TEST_F(StateTest, FiguresFollowAReloadAndALabelNamedAnew) {
    GameController& gc = OpenFactory();
    // Gets the figures written once, so that the later frames test a change and not the first
    // write.
    Frames(1);
    prefs().SetInt("Money", 4321);
    prefs().SetInt("Level", 37);
    gc.LoadSavedData();
    Frames(1);
    EXPECT_EQ(gc.MoneyTMP->text, "4321");
    EXPECT_EQ(gc.LvTMP->text, "37");
    gc.LvTMP = gc.StaffDetailTMP.Get();  // the level stays 37; its label is another
    // A check on the number alone would skip this write and leave the new label with its old text.
    Frames(1);
    EXPECT_EQ(gc.StaffDetailTMP->text, "37");
}

TEST_F(StateTest, ResearchBarMaximumFollowsTheResearchLength) {
    GameController& gc = OpenFactory();
    SharedState::currentResearchDelay = 250;
    Frames(1);
    EXPECT_EQ(gc.sliderResearch->maxValue, 250.0f);
}

TEST_F(StateTest, FixedPointTextsRoundHalvesAwayFromZero) {
    // 2.5 tells rounding away from zero (3) from rounding to even (2). 0.49999997f is the largest
    // float below a half: adding 0.5f to it in float gives 1, so that shortcut would fail here.
    // -0.4 keeps its sign as "-0", and 1e20f is too large for a 64-bit integer, so its digits
    // cannot come from a cast to one.
    const std::pair<float, const char*> cases[] = {
        {0.5f, "1"},
        {2.5f, "3"},
        {1.5f, "2"},
        {0.49999997f, "0"},
        {0.0f, "0"},
        {-0.5f, "-1"},
        {-2.5f, "-3"},
        {99.5f, "100"},
        {110.25f, "110"},
        {-0.4f, "-0"},
        {16777216.0f, "16777216"},
        {1e20f, "100000002004087734272"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(G::FormatF0(value), text) << value;
}

TEST_F(StateTest, CoinSoundOnlyAboveTheHighestAmountHeard) {
    // OpenFactory would load the scene before the test could reach the store, so the run is
    // started first, the money stored, and the scene loaded last.
    NewRun();
    prefs().SetInt("Money", 2000);
    world().LoadSceneNow("Game");
    const AudioSource& coin = *Object("Sounds/SoundCoin").Get<AudioSource>();
    SharedState::Money -= 1000;  // spent
    Frames(1);
    SharedState::Money += 500;  // earned, but still below what was heard last
    Frames(1);
    // Money went 2000, 1000, 1500. A mark that followed it down to 1000 would have played at 1500;
    // 2001 is the first amount above the 2000 loaded at the start.
    EXPECT_EQ(coin.plays, 0);
    SharedState::Money = 2001;
    Frames(1);
    EXPECT_EQ(coin.plays, 1);
    EXPECT_EQ(Controller().MoneySound, 2001);
}

TEST_F(StateTest, HoneySoundWhenTotalHoneyGrows) {
    OpenFactory();
    const AudioSource& honey = *Object("Sounds/SoundHoney").Get<AudioSource>();
    // A frame with nothing gained, to show that entering the scene makes no sound by itself.
    Frames(1);
    EXPECT_EQ(honey.plays, 0);
    SharedState::HoneyTotol += 3;
    SharedState::Honey += 3;
    Frames(1);
    SharedState::Honey -= 3;  // used by a product: no sound, the total did not change
    Frames(1);
    // The count runs over both frames: one play for the gain of 3, none for the honey used.
    EXPECT_EQ(honey.plays, 1);
}

TEST_F(StateTest, MusicFollowsTheVolumeSlider) {
    GameController& gc = OpenFactory();
    // Moving the slider is the only input; the music's volume is read after a tick has run.
    gc.Musicvolume->SetValue(0.3f);
    Frames(1);
    EXPECT_FLOAT_EQ(gc.music->volume, 0.3f);
}

}  // namespace
}  // namespace hf::state_testing
