// The level milestones: each reward paid once in the frame after its level, with its panel,
// its achievement and the level-up sound; the first clear at 99; the game clear from 999 on.
#include "engine/audio/AudioSource.h"
#include "game/feedback/FloatingTextHandler.h"
#include "game/feedback/Sounds.h"
#include "game/frontend/GPGSIds.h"
#include "game/state/LevelRewards.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// Frames of 1/64 s: a handful of them is far too short for a product to reach the belt's end,
// so every change of Money below is the milestones' own.
class MilestonesTest : public StateTest {
protected:
    GameController& Open(std::initializer_list<const char*> settings = {}) {
        GameController& gc = OpenFactory(settings);
        world().clock.SetFixedFrameTime(1.0f / 64);
        return gc;
    }
    // Which PopupLevelup entries are shown, as a string of 0 and 1.
    static std::string ShownEntries(const GameController& gc) {
        std::string s;
        for (const Handle<GameObject>& p : gc.PopupLevelup) s += p->ActiveSelf() ? '1' : '0';
        return s;
    }
    static std::string OnlyEntry(size_t i) {
        std::string s(kLevelupPanels, '0');
        s[i] = '1';
        return s;
    }
    int Steps(const std::string& achievement) { return world().Games().Achievement(achievement).steps; }
    static AudioSource& Lvup() { return *SoundLvup::source.Get(); }
    static AudioSource& Clear() { return *SoundClearFirstStep::source.Get(); }
    // Experience for exactly one level-up in the next frame.
    static void LevelUpNextFrame() { SharedState::currentExp = SharedState::targetExp; }
};

TEST_F(MilestonesTest, EachMilestoneIsPaidOnceInTheFrameAfterItsLevel) {
    for (size_t k = 0; k < kLevelMilestones.size(); ++k) {
        const MilestoneRow& row = kLevelMilestones[k];
        SCOPED_TRACE("level " + std::to_string(row.number));
        EndRun();
        GameController& gc = Open();
        ASSERT_EQ(gc.PopupLevelup.size(), kLevelupPanels);
        SharedState::Level = row.number - 1;
        LevelUpNextFrame();
        const int32_t money = SharedState::Money;
        const int lvupPlays = Lvup().plays;

        Frames(1);  // the level-up: the milestone sees the level of before it
        EXPECT_EQ(SharedState::Level, row.number);
        EXPECT_EQ(SharedState::Money, money);
        EXPECT_EQ(Named<int32_t>(gc, "getLv" + std::to_string(row.number)), 0);

        Frames(1);  // the reward
        EXPECT_EQ(SharedState::Money, money + row.money);
        EXPECT_EQ(ShownEntries(gc), OnlyEntry(k));
        EXPECT_EQ(Named<int32_t>(gc, "getLv" + std::to_string(row.number)), 1);
        EXPECT_EQ(gc.CheckLevel, 0);
        EXPECT_EQ(Steps(GPGSIds::AchievementOfLevel(row.number)), 100);
        EXPECT_EQ(Lvup().plays, lvupPlays + 1);
        EXPECT_TRUE(Lvup().isPlaying);

        Frames(3);  // staying at the milestone: paid once, its sound halted a frame later
        EXPECT_EQ(SharedState::Money, money + row.money);
        EXPECT_EQ(Lvup().plays, lvupPlays + 1);
        EXPECT_FALSE(Lvup().isPlaying);
        EXPECT_EQ(Steps(GPGSIds::AchievementOfLevel(row.number)), 100);

        LevelUpNextFrame();
        Frames(2);  // the next level closes the panel in the frame after it
        EXPECT_EQ(SharedState::Level, row.number + 1);
        EXPECT_EQ(ShownEntries(gc), std::string(kLevelupPanels, '0'));
        EXPECT_EQ(gc.CheckLevel, 1);
        EXPECT_EQ(SharedState::Money, money + row.money);
    }
}

TEST_F(MilestonesTest, AClosedOrOpenRewardPanelClosesOnTheNextLevel) {
    for (const bool closedByPlayer : {false, true}) {
        SCOPED_TRACE(closedByPlayer ? "closed by the player" : "left open");
        EndRun();
        GameController& gc = Open();
        SharedState::Level = 10;
        Frames(1);
        EXPECT_EQ(ShownEntries(gc), OnlyEntry(0));
        if (closedByPlayer) gc.CloseLevelup();
        SharedState::Level = 11;
        Frames(1);
        EXPECT_EQ(ShownEntries(gc), std::string(kLevelupPanels, '0'));
        SharedState::Level = 10;  // back at a granted milestone: nothing more
        const int32_t money = SharedState::Money;
        Frames(1);
        EXPECT_EQ(SharedState::Money, money);
        EXPECT_EQ(ShownEntries(gc), std::string(kLevelupPanels, '0'));
    }
}

TEST_F(MilestonesTest, ASavedLevelWithItsFlagUnsetIsPaidAtTheFirstFrameOnly) {
    NewRun();
    prefs().SetInt("Level", 30);
    prefs().SetInt("Money", 100);
    prefs().Commit();
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        EndRun();
        GameController& gc = Open();
        EXPECT_EQ(SharedState::Level, 30);
        Frames(1);
        EXPECT_EQ(SharedState::Money, 3100);  // paid in the first run, saved with the flag
        EXPECT_EQ(Named<int32_t>(gc, "getLv30"), 1);
        EXPECT_EQ(ShownEntries(gc), run == 1 ? OnlyEntry(2) : std::string(kLevelupPanels, '0'));
        EXPECT_EQ(Steps(GPGSIds::achievement_lv30), 100);  // kept by the profile, not added again
        gc.SaveAllData();
    }
}

TEST_F(MilestonesTest, TheFirstClearShowsItsPanelsClosesTheWorkingOnesAndPaysNothing) {
    GameController& gc = Open();
    // The working panels are there for the first clear to close.
    std::vector<GameObject*> working;
    for (const char* name :
         {"PopupProductPeak", "PopupProductResearch", "PopupBeeResearch", "PopupHireWalker", "PopupHowtoHire",
          "PopupResearch", "PopupUpgrade", "PopupReport", "PopupBeePeak"})
        if (GameObject* p = Named<Handle<GameObject>>(gc, name).Get()) working.push_back(p);
    ASSERT_FALSE(working.empty());
    for (GameObject* p : working) p->SetActive(true);
    SharedState::Level = 98;
    LevelUpNextFrame();
    const int32_t money = SharedState::Money;
    const int clearPlays = Clear().plays;
    Frames(1);
    EXPECT_FALSE(gc.PopupClearStepOne->ActiveSelf());
    Frames(1);
    EXPECT_EQ(SharedState::Level, 99);
    EXPECT_EQ(SharedState::Money, money);
    EXPECT_EQ(ShownEntries(gc), OnlyEntry(kLevelupPanels - 1));
    EXPECT_TRUE(gc.PopupClearStepOne->ActiveSelf());
    for (const GameObject* p : working) EXPECT_FALSE(p->ActiveSelf()) << p->name;
    EXPECT_EQ(gc.getLv99, 1);
    EXPECT_EQ(gc.CheckLevel, 0);
    EXPECT_EQ(Steps(GPGSIds::achievement_lv99), 100);
    EXPECT_EQ(Clear().plays, clearPlays + 1);
    Frames(2);  // the clear sound is halted in the frames after
    EXPECT_FALSE(Clear().isPlaying);
    EXPECT_EQ(Clear().plays, clearPlays + 1);
    EXPECT_EQ(SharedState::Money, money);
}

TEST_F(MilestonesTest, TheGameClearShowsItsPanelEveryFrameAndStartsTheSoundOnce) {
    NewRun();
    prefs().SetInt("Level", 1500);
    prefs().Commit();
    EndRun();
    GameController& gc = Open();
    const int clearPlays = Clear().plays;
    Frames(1);  // seen at 1500, before the tick cuts it back
    EXPECT_TRUE(gc.PopupClearGame->ActiveSelf());
    EXPECT_EQ(SharedState::Level, 999);
    EXPECT_EQ(Clear().plays, clearPlays + 1);
    Frames(5);
    EXPECT_TRUE(gc.PopupClearGame->ActiveSelf());
    EXPECT_EQ(Clear().plays, clearPlays + 1);  // no restart in every frame
    gc.PopupClearGame->SetActive(false);       // hidden by anything else: shown and heard again
    Frames(1);
    EXPECT_TRUE(gc.PopupClearGame->ActiveSelf());
    EXPECT_EQ(Clear().plays, clearPlays + 2);
}

TEST_F(MilestonesTest, FlagsOutliveTheResetWhileTheNextMilestoneMayBeGrantedAgain) {
    GameController& gc = Open();
    SharedState::Level = 10;
    Frames(1);
    EXPECT_EQ(gc.CheckLevel, 0);
    gc.ResetPrefab();
    EXPECT_EQ(gc.CheckLevel, 1);
    EXPECT_EQ(Named<int32_t>(gc, "getLv10"), 1);
    SharedState::Level = 10;
    const int32_t money = SharedState::Money;
    Frames(1);
    EXPECT_EQ(SharedState::Money, money);  // the flag still holds it
}

// The reward panels are closed once per level, not in every frame: a panel granted after the
// level that last closed them must still close when that level comes back (the console, a
// reload of the progress).
TEST_F(MilestonesTest, APanelClosesWhenTheLevelThatLastClosedThemComesBack) {
    GameController& gc = Open();
    SharedState::Level = 11;
    Frames(1);
    SharedState::Level = 20;
    Frames(1);
    ASSERT_EQ(ShownEntries(gc), OnlyEntry(1));
    SharedState::Level = 11;
    Frames(1);
    EXPECT_EQ(ShownEntries(gc), std::string(kLevelupPanels, '0'));
}

TEST_F(MilestonesTest, ARewardComponentAnnouncesItsRewardWhenItsPanelFirstShows) {
    GameController& gc = Open();
    int heard = 0;
    Level10::GetMoneybyTouchLevel.Add(nullptr, &heard, [&heard] { ++heard; });
    Level20::GetMoneybyTouchLevel.Add(nullptr, &heard, [&heard] { ++heard; });
    const size_t markersBefore = world().FindAll(FloatingTextHandler::StaticType()).size();
    SharedState::Level = 10;
    Frames(2);  // the panel shows; its Level10 starts in the next frame
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(world().FindAll(FloatingTextHandler::StaticType()).size(), markersBefore + 1);
    gc.CloseLevelup();
    gc.PopupLevelup[0]->SetActive(true);
    Frames(1);
    EXPECT_EQ(heard, 1);  // started once only
    Level10::GetMoneybyTouchLevel.Remove(nullptr, &heard);
    Level20::GetMoneybyTouchLevel.Remove(nullptr, &heard);
}

}  // namespace
}  // namespace hf::state_testing
