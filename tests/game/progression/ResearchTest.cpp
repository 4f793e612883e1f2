// Bee and product research: starts and refusals, the shared timer paced by ResearchSpeed,
// completion and what it shows, the page restorations, and the animation flag of the workers.
#include <string>

#include "game/progression/ResearchAnimation.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

// Each case opens a game of its own, because a research already running would refuse the next
// start. The refused cases also need it: they expect a length of 0, although the case before them
// has just started one of 50 or 80. Money is set by hand after the scene has loaded, so the price
// is tested against exactly that amount.
TEST_F(ProgressionTest, ResearchStartsOnlyWithItsPrice) {
    struct Case {
        const char* op;
        int32_t money;
        bool starts;
        int32_t moneyAfter;
        float length;
    };
    // Paid researches come with their exact price and with one unit less, so a comparison that is
    // off by one fails: 500 starts bee 3 and leaves 0, while 499 is refused and stays 499. The row
    // with -30 shows that even a debt does not hold back the free research.
    const Case cases[] = {
        {"UpgradeBee2", 0, true, 0, 50},  // free: no money test at all
        {"UpgradeBee2", -30, true, -30, 50},      {"UpgradeBee3", 500, true, 0, 80},
        {"UpgradeBee3", 499, false, 499, 0},      {"UpgradeBee12", 50000, true, 0, 500},
        {"UpgradeBee12", 49999, false, 49999, 0}, {"UpgradeProduct2", 1000, true, 0, 50},
        {"UpgradeProduct2", 999, false, 999, 0},  {"UpgradeProduct9", 50001, true, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " with " << c.money);
        GameController& gc = OpenNewGame();
        SharedState::Money = c.money;
        const SoundCounts before = Sounds();
        Call(c.op);
        EXPECT_EQ(SharedState::Money, c.moneyAfter);
        EXPECT_EQ(SharedState::Research, c.starts ? 1 : 0);
        EXPECT_EQ(SharedState::currentResearchDelay, c.length);
        EXPECT_EQ(Shown(gc.ButtonResearch), !c.starts);
        EXPECT_EQ(Shown(gc.sliderResearchObject), c.starts);
        EXPECT_EQ(Shown(gc.PopupResearch), c.starts);
        // The handler's name decides which marker must show: "UpgradeBee12" contains "Bee" and so
        // reads the bees' marker, "UpgradeProduct2" the products'.
        const std::string kind = std::string(c.op).find("Bee") != std::string::npos ? "Bee" : "Product";
        EXPECT_EQ(Shown(kind == "Bee" ? gc.Bees.running : gc.Products.running), c.starts);
        // The bool counts as 0 or 1 in the sum, so a start expects one more buy sound and a
        // refusal one more no-money sound, never both.
        EXPECT_EQ(Sounds(), (SoundCounts{before.buy + c.starts, before.nomoney + !c.starts, before.getnew}));
        EndRun();
    }
}

// The product list stays reachable while a research runs; a second start must not take a
// second price nor restart the running research.
TEST_F(ProgressionTest, NoSecondResearchWhileOneRuns) {
    // The three attempts are a research from the other list, another bee, and the bee that is
    // already running.
    for (const char* second : {"UpgradeProduct2", "UpgradeBee3", "UpgradeBee2"}) {
        SCOPED_TRACE(second);
        GameController& gc = OpenNewGame();
        Call("UpgradeBee2");
        // Ten frames of 0.5 s at pace 1 bring the timer to 5. A second start that reset it would
        // show 0 below.
        Frames(10);
        // 5000 covers the 1000 and the 500 of the paid attempts, so the running research is the
        // only reason left for a refusal.
        SharedState::Money = 5000;
        const SoundCounts before = Sounds();
        Call(second);
        EXPECT_EQ(SharedState::Money, 5000);
        EXPECT_EQ(gc.DelayResearch, 5.0f);
        EXPECT_EQ(SharedState::currentResearchDelay, 50.0f);
        EXPECT_EQ(Named<bool>(gc, "Research2True"), true);
        EXPECT_EQ(Named<bool>(gc, "ResearchProduct2True"), false);
        EXPECT_EQ(Named<bool>(gc, "Research3True"), false);
        EXPECT_EQ(Sounds(), (SoundCounts{before.buy, before.nomoney + 1, before.getnew}));
        EndRun();
    }
}

// The frame that reaches the length only advances; the next one completes. A stored pace of 0
// or below counts as 1.
TEST_F(ProgressionTest, ResearchCompletesTheFrameAfterReachingItsLength) {
    // completionFrame counts frames from the call on, and it is the frame that completes, not the
    // one that reaches the length.
    struct Case {
        const char* op;
        int32_t money, speed;
        int completionFrame;
    };
    // A frame adds 0.5 times the pace. At pace 3 that is 1.5: 33 frames give 49.5, still short of
    // 50, the 34th gives 51, and the 35th completes.
    const Case cases[] = {
        {"UpgradeBee2", 0, 1, 101},  // 100 frames reach exactly 50
        {"UpgradeBee2", 0, 3, 35},   // 34 frames reach 51
        {"UpgradeBee2", 0, 0, 101},  // no stall
        {"UpgradeBee2", 0, -4, 101},
        {"UpgradeBee12", 50000, 19, 54},    // 53 frames of 9.5 reach 503.5: about 26.5 s
        {"UpgradeProduct7", 7000, 2, 271},  // 270 frames reach 270
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " at speed " << c.speed);
        GameController& gc = OpenNewGame();
        gc.ResearchSpeed = c.speed;
        SharedState::Money = c.money;
        Call(c.op);
        // Stops one frame before completion: the length is reached or passed, yet the research
        // must still count as running. The check is "at least" because a pace above 1 can
        // overshoot, as 51 does for 50.
        Frames(c.completionFrame - 1);
        EXPECT_EQ(SharedState::Research, 1);
        EXPECT_GE(gc.DelayResearch, SharedState::currentResearchDelay);
        Frames(1);
        EXPECT_EQ(SharedState::Research, 0);
        EndRun();
    }
}

// The bar takes the raw value while the label takes a whole number, and 1.5 must read "2", so the
// label does not simply cut off the fraction.
TEST_F(ProgressionTest, TheBarAndLabelCountElapsedUnitsUp) {
    GameController& gc = OpenNewGame();
    Call("UpgradeBee2");
    Frames(3);  // 1.5 units
    EXPECT_EQ(gc.sliderResearch->value, 1.5f);
    EXPECT_EQ(gc.sliderResearch->maxValue, 50.0f);
    EXPECT_EQ(gc.ShowResearchTMP->text, "2");
    // With the 3 frames before, this makes 100, the last frame in which the research still runs.
    // One more would complete it and hide the bar.
    Frames(97);  // 50 units: the bar is full, the label at the length
    EXPECT_EQ(gc.sliderResearch->value, 50.0f);
    EXPECT_EQ(gc.ShowResearchTMP->text, "50");
}

// The pace is read anew in each frame, so a change of staff alters only the steps still to come.
// The hire raises the pace from 1 to 3 and the next frame adds 1.5, from 5 to 6.5; after the
// dismissal a frame adds 0.5 again, giving 7.
TEST_F(ProgressionTest, AHireReachesTheRunningResearchFromTheNextFrame) {
    GameController& gc = OpenNewGame();
    Call("UpgradeBee2");
    Frames(10);
    EXPECT_EQ(gc.DelayResearch, 5.0f);
    Call("HireStaff1");  // + 2
    EXPECT_EQ(gc.DelayResearch, 5.0f);
    Frames(1);
    EXPECT_EQ(gc.DelayResearch, 6.5f);
    // A dismissal works only on the candidate shown, so StaffInt names candidate 1 before the
    // call.
    gc.StaffInt = 1;
    Call("DismissStaff1");
    Frames(1);
    EXPECT_EQ(gc.DelayResearch, 7.0f);
}

TEST_F(ProgressionTest, BeeCompletionAnnouncesAndMovesThePagesOn) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 500;
    Call("UpgradeBee3");
    // Bee 3 takes 80 units, which is 160 frames at pace 1. The sounds are counted here, after the
    // one for the start, so that the completing frame accounts for the new-item sound alone.
    Frames(160);
    const SoundCounts before = Sounds();
    Frames(1);
    // Bee 1 is never researched, so row 0 belongs to bee 2 and bee n sits in row n - 2. Completing
    // row 1 opens row 2 and must leave row 3 locked.
    const size_t bee3 = 1;
    EXPECT_TRUE(Shown(gc.Bees.announcement));
    EXPECT_EQ(ShownList(gc.Bees.pictures), Only(11, bee3));
    EXPECT_EQ(gc.Bees.texts[0]->text, "Black Bee");
    EXPECT_EQ(gc.Bees.texts[1]->text, "Speed : 3 km/h");
    EXPECT_EQ(gc.Bees.texts[2]->text, "Collect Honey : 4");
    EXPECT_TRUE(Shown(gc.Bees.done[bee3]));
    EXPECT_FALSE(Shown(gc.Bees.offer[bee3]));
    EXPECT_TRUE(Shown(gc.Bees.overview[bee3]));
    EXPECT_FALSE(Shown(gc.Bees.lock[bee3 + 1]));
    EXPECT_TRUE(Shown(gc.Bees.offer[bee3 + 1]));
    EXPECT_TRUE(Shown(gc.Bees.lock[bee3 + 2]));
    EXPECT_TRUE(Shown(gc.ButtonResearch));
    EXPECT_FALSE(Shown(gc.Bees.running));
    EXPECT_FALSE(Shown(gc.sliderResearchObject));
    EXPECT_TRUE(Shown(gc.PopupResearch));
    // The level goes straight to 3 although bee 2 was not researched in this game: completion sets
    // the number and does not add one.
    EXPECT_EQ(SharedState::BeeLevel, 3);
    EXPECT_EQ(SharedState::BeeSpeed, 3);
    EXPECT_EQ(SharedState::BeeDelivery, 4);
    EXPECT_EQ(SharedState::Research, 0);
    EXPECT_FALSE(Named<bool>(gc, "Research3True"));
    EXPECT_EQ(Sounds(), (SoundCounts{before.buy, before.nomoney, before.getnew + 1}));
}

TEST_F(ProgressionTest, LastCompletionsSetTheirLevelOutright) {
    struct Case {
        const char* op;
        // Points at the class-wide level, so one loop can set and read either the bees' or the
        // products'.
        int32_t* level;
        int32_t before, after;
    };
    // After devil mode the levels stand above the researched ones; a research that runs there
    // completes as it always does.
    const Case cases[] = {
        {"UpgradeBee12", &SharedState::BeeLevel, 13, 12},
        {"UpgradeBee2", &SharedState::BeeLevel, 13, 2},
        {"UpgradeProduct9", &SharedState::ProductLevel, 10, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        GameController& gc = OpenNewGame();
        SharedState::Money = 50000;
        *c.level = 1;  // the previous case saved its level, and a level reached is not sold again
        Call(c.op);
        *c.level = c.before;
        // 1001 frames suit the longest length, 500 units in 1000 frames plus the completing one.
        // The shorter bee 2 is simply done earlier.
        Frames(1001);
        EXPECT_EQ(*c.level, c.after);
        EXPECT_EQ(SharedState::Research, 0);
        EndRun();
        (void)gc;
    }
    // The last product sits in row 7 of 8, so there is no following row to unlock or offer.
    GameController& gc = OpenNewGame();
    SharedState::Money = 50000;
    SharedState::ProductLevel = 1;
    Call("UpgradeProduct9");
    Frames(1001);
    EXPECT_EQ(SharedState::ProductUsed, 45);
    EXPECT_EQ(SharedState::ProductPrice, 500);
    EXPECT_TRUE(Shown(gc.Products.overview.back()));
    EXPECT_EQ(ShownList(gc.Products.pictures), Only(8, 7));
    EXPECT_EQ(gc.Products.texts[2]->text, "Price of Product : 500");
}

TEST_F(ProgressionTest, PagesComeBackAsTheCompletionsLeftThem) {
    struct Case {
        const char* key;
        int32_t level;
        size_t researched;  // done pages and pictures of the first rows
    };
    // The expected count is the level minus 1, kept between 0 and the number of rows: level 5
    // gives 4, level 0 gives 0, and level 13 gives 11 rather than 12.
    const Case cases[] = {
        {"BeeLevel", 1, 0},      {"BeeLevel", 5, 4},
        {"BeeLevel", 12, 11},    {"BeeLevel", 13, 11},  // devil mode: all researched, nothing left to buy
        {"BeeLevel", 0, 0},      {"ProductLevel", 9, 8},
        {"ProductLevel", 10, 8}, {"ProductLevel", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.level);
        // The level goes into the store before the scene loads, so the pages are built from saved
        // progress with no research run.
        GameController& gc = OpenFactoryAfter([&](Prefs& p) { p.SetInt(c.key, c.level); });
        const bool bees = std::string(c.key) == "BeeLevel";
        const size_t n = bees ? 11 : 8;
        const auto& offer = bees ? ShownList(gc.Bees.offer) : ShownList(gc.Products.offer);
        const auto& done = bees ? ShownList(gc.Bees.done) : ShownList(gc.Products.done);
        const auto& overview = bees ? ShownList(gc.Bees.overview) : ShownList(gc.Products.overview);
        auto lock = bees ? ShownList(gc.Bees.lock) : ShownList(gc.Products.lock);
        EXPECT_EQ(done, First(n, c.researched));
        EXPECT_EQ(overview, First(n, c.researched));
        // When everything is researched the index equals the list's length, and Only then marks no
        // row.
        EXPECT_EQ(offer, Only(n, c.researched));  // the next offer, none past the last
        std::vector<bool> locked(n, true);
        // For level 5 rows 0 to 4 are open, the four researched and the one on offer, and rows 5
        // to 10 stay locked.
        for (size_t i = 0; i <= c.researched && i < n; ++i) locked[i] = false;  // the first has none
        EXPECT_EQ(lock, locked);
        EndRun();
    }
}

TEST_F(ProgressionTest, LeavingDropsTheRunningResearchAndItsPrice) {
    GameController& first = OpenNewGame();
    SharedState::Money = 600;
    Call("UpgradeBee3");
    Frames(5);
    first.SaveAllData();
    Frames(1);
    world().LoadSceneNow("Game");
    // The controller is fetched again because `first` belonged to the scene that was left.
    GameController& gc = Controller();
    Frames(1);
    EXPECT_EQ(SharedState::Money, 100);
    // Longer than the 161 frames bee 3 needs at pace 1, so a research that had survived the reload
    // would have completed and raised the level.
    Frames(200);
    EXPECT_EQ(SharedState::Research, 0);
    EXPECT_EQ(SharedState::BeeLevel, 1);
    EXPECT_FALSE(Named<bool>(gc, "Research3True"));
    EXPECT_TRUE(Shown(gc.ButtonResearch));
}

TEST_F(ProgressionTest, WorkersAnimateWhileAResearchRuns) {
    OpenNewGame();
    // These point into objects of the loaded scene, so they hold only while that scene stays
    // loaded.
    std::vector<const AnimationFlags*> animators;
    for (size_t i = 0; i < ResearchAnimationFamily::kSize; ++i) {
        const TypeInfo& type = ResearchAnimationFamily::TypeAt(i);
        const GameObject* found = nullptr;
        // Looks for an object that carries this type; the last match is kept if there are several.
        // The assertion after the loop ends the test before a null pointer is used.
        for (const auto& o : world().Objects())
            if (o && o->Get(type)) found = o.get();
        ASSERT_NE(found, nullptr) << type.name;
        animators.push_back(&found->anim);
    }
    Frames(1);
    for (const AnimationFlags* a : animators) EXPECT_FALSE(a->Get("Research"));
    Call("UpgradeBee2");
    Frames(1);
    for (const AnimationFlags* a : animators) EXPECT_TRUE(a->Get("Research"));
    // Together with the frame above this makes 101, the completing frame for 50 units, so the flag
    // must drop in the very frame in which the research ends.
    Frames(100);
    for (const AnimationFlags* a : animators) EXPECT_FALSE(a->Get("Research"));
}

}  // namespace
}  // namespace hf::state_testing
