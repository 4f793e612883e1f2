// Leaving for the menu, the wallpaper shop and devil mode, on the real factory scene and
// across runs of the application on one data folder.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "game/feedback/Sounds.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

class LeavingTest : public ProgressionTest {
protected:
    GameController& OpenSeenGame() {
        return OpenFactoryAfter([](Prefs& p) { p.SetInt("Howtoplay", 1); });
    }
    // The background read is waited for, so the menu arrives at the end of the next frame.
    bool ReachMenu() {
        while (world().SceneLoadPending() && !world().SceneReadReady())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        world().Frame();
        return world().SceneName() == "Main" && world().FindFirst<GameController>() == nullptr;
    }
    bool Shown(const std::string& path) { return Object(path).ActiveSelf(); }
};

TEST_F(LeavingTest, BackToMainCountsTheReturnDropsTheResearchSavesPostsAndEndsInTheMenu) {
    GameController& gc = OpenSeenGame();
    SharedState::CheckReview = 1;  // a second return: the review prompt's count
    SharedState::Money = 99999;
    Call("UpgradeBee2");
    ASSERT_EQ(SharedState::Research, 1);
    SharedState::TotolScore = 4321;
    gc.Howtoplay = 1;
    Call("BackToMain");
    EXPECT_EQ(SharedState::CheckReview, 2);
    EXPECT_EQ(SharedState::Research, 0);
    EXPECT_EQ(prefs().GetInt("CheckReview"), 2);
    EXPECT_EQ(prefs().GetInt("TotolScore"), 4321);
    EXPECT_TRUE(world().log.Contains("posted new score to leaderboard"));  // kept by the local profile
    // A second press before the menu arrives repeats every step.
    Call("BackToMain");
    EXPECT_EQ(SharedState::CheckReview, 3);
    EXPECT_EQ(prefs().GetInt("CheckReview"), 3);
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(world().SceneName(), "Main");

    // The next visit loads the save, with no research running.
    EndRun();
    GameController& again = OpenNewGame();
    EXPECT_EQ(SharedState::CheckReview, 3);
    EXPECT_EQ(SharedState::TotolScore, 4321);
    EXPECT_EQ(SharedState::Research, 0);
    EXPECT_FALSE(again.Bees.inProgress[0]);
}

TEST_F(LeavingTest, AWallpaperCostsExactlyItsPriceAndARefusalOnlySoundsSo) {
    struct Case {
        int32_t money;
        bool bought;
        int32_t left;
    };
    for (const Case c : {Case{50000, true, 0}, Case{49999, false, 49999}, Case{-1, false, -1}}) {
        SCOPED_TRACE(c.money);
        OpenSeenGame();
        SharedState::Money = c.money;
        const SoundCounts before = Sounds();
        Call("BuyUpgradeWallpaper2");
        EXPECT_EQ(SharedState::Money, c.left);
        EXPECT_EQ(SharedState::Wallpaperbuy2, c.bought ? 1 : 0);
        EXPECT_EQ(SharedState::Wallpaper, c.bought ? 2 : 1);
        EXPECT_EQ(Shown("Canvas/PopupMainMenu/UpgradeWallpaper2"), !c.bought);
        EXPECT_EQ(Shown("Canvas/PopupMainMenu/ActiveWallpaper2"), c.bought);
        const SoundCounts after = Sounds();
        EXPECT_EQ(after.buy - before.buy, c.bought ? 1 : 0);
        EXPECT_EQ(after.nomoney - before.nomoney, c.bought ? 0 : 1);
        EndRun();
    }
}

TEST_F(LeavingTest, BuyingAndChoosingMoveTheInUseMarkAndTheShopComesBackAsLeft) {
    GameController& gc = OpenSeenGame();
    SharedState::Money = 100000;
    Call("BuyUpgradeWallpaper2");
    Call("BuyUpgradeWallpaper3");  // while 2 is in use: 3 becomes the chosen one at once
    EXPECT_EQ(SharedState::Wallpaper, 3);
    EXPECT_EQ(ShownList(gc.ActiveButton), Only(3, 2));
    EXPECT_EQ(ShownList(gc.ChangeButton), (std::vector<bool>{true, true, false}));
    Call("ChangeWallpaper2");
    EXPECT_EQ(ShownList(gc.ActiveButton), Only(3, 1));
    EXPECT_EQ(ShownList(gc.ChangeButton), (std::vector<bool>{true, false, true}));
    Frames(1);
    EXPECT_EQ(ShownList(gc.WallpaperBG), Only(3, 1));
    Call("BackToMain");
    ASSERT_TRUE(ReachMenu());

    EndRun();
    GameController& next = OpenNewGame();
    EXPECT_EQ(ShownList(next.UpgradeWallpaper), (std::vector<bool>{false, false}));
    EXPECT_EQ(ShownList(next.ActiveWallpaper), (std::vector<bool>{true, true}));
    // The marks follow the loaded choice, not the scene's first wallpaper.
    EXPECT_EQ(ShownList(next.ActiveButton), Only(3, 1));
    EXPECT_EQ(ShownList(next.ChangeButton), (std::vector<bool>{true, false, true}));
}

// Level 99 shows the first clear with its sound; its button leads on to the offer and silences it.
TEST_F(LeavingTest, TheFirstClearLeadsOnToTheDevilModeOffer) {
    GameController& gc = OpenSeenGame();
    SharedState::Level = 99;
    Frames(1);
    ASSERT_TRUE(gc.PopupClearStepOne->ActiveSelf());
    AudioSource& clear = *SoundClearFirstStep::source.Get();
    ASSERT_TRUE(clear.isPlaying);
    ASSERT_FALSE(gc.PopupDevilMode->ActiveSelf());
    Object("Canvas/PopupClearStepOne/Ok").Get<Button>()->Click();  // its button, as the player presses it
    EXPECT_FALSE(gc.PopupClearStepOne->ActiveSelf());
    EXPECT_TRUE(gc.PopupDevilMode->ActiveSelf());
    EXPECT_FALSE(clear.isPlaying);
}

// The offer waits for its answer: a game closed on the first-clear panel, or on the offer,
// makes it again at the next entry; a cancelled offer is gone for good.
TEST_F(LeavingTest, AnUnansweredDevilModeOfferComesBackUntilItIsAnswered) {
    GameController& gc = OpenSeenGame();
    SharedState::Level = 99;
    Frames(1);
    ASSERT_TRUE(gc.PopupClearStepOne->ActiveSelf());
    world().Quit();  // the window closed on the first-clear panel
    EndRun();

    GameController& second = OpenNewGame();
    EXPECT_EQ(second.getLv99, 1);
    EXPECT_FALSE(second.PopupClearStepOne->ActiveSelf());
    EXPECT_TRUE(second.PopupDevilMode->ActiveSelf());
    world().Quit();  // closed again, still unanswered
    EndRun();

    GameController& third = OpenNewGame();
    ASSERT_TRUE(third.PopupDevilMode->ActiveSelf());
    Call("CancelDevilMode");
    world().Quit();
    EndRun();

    GameController& fourth = OpenNewGame();
    EXPECT_FALSE(fourth.PopupDevilMode->ActiveSelf());
    EXPECT_EQ(SharedState::WallpaperSky, 0);
    EXPECT_EQ(fourth.DevilModeOffer, 0);
}

TEST_F(LeavingTest, AcceptingDevilModeGivesTheStrongestFactoryForGoodAndCancellingOnlyCloses) {
    GameController& gc = OpenSeenGame();
    gc.PopupDevilMode->SetActive(true);
    SharedState::Honey = 100;
    Call("CancelDevilMode");
    EXPECT_FALSE(gc.PopupDevilMode->ActiveSelf());
    EXPECT_EQ(SharedState::WallpaperSky, 0);
    EXPECT_EQ(SharedState::LevelTank, 1);

    gc.PopupDevilMode->SetActive(true);
    Call("OkDevilMode");
    EXPECT_FALSE(gc.PopupDevilMode->ActiveSelf());
    EXPECT_FALSE(Shown("Sounds/SoundNormal"));
    EXPECT_TRUE(Shown("Sounds/SoundDevil"));
    const std::vector<int32_t> devil{
        SharedState::LevelBelt,    SharedState::LevelPump,   SharedState::LevelGear,
        SharedState::LevelTank,    SharedState::HoneyTank,   SharedState::BeeLevel,
        SharedState::BeeSpeed,     SharedState::BeeDelivery, SharedState::ProductLevel,
        SharedState::MachineSpeed, SharedState::ProductUsed, SharedState::ProductPrice,
        SharedState::WallpaperSky};
    EXPECT_EQ(devil, (std::vector<int32_t>{4, 4, 4, 4, 999, 13, 13, 25, 10, 11, 50, 999, 1}));
    SharedState::Honey = 900;
    Frames(1);  // the level-4 tank holds up to 999
    EXPECT_EQ(SharedState::Honey, 900);
    EXPECT_EQ(ShownList(gc.Tanks), Only(4, 3));
    EXPECT_TRUE(Shown("Backdrop/WallpaperSkyBG"));
    Call("BackToMain");
    ASSERT_TRUE(ReachMenu());

    EndRun();
    OpenNewGame();
    EXPECT_EQ(SharedState::WallpaperSky, 1);
    EXPECT_TRUE(Shown("Sounds/SoundDevil"));
    EXPECT_FALSE(Shown("Sounds/SoundNormal"));
}

}  // namespace
}  // namespace hf::state_testing
