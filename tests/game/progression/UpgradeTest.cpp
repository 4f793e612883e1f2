// Machine upgrades: starts and refusals (price, tier already reached), each machine on its own
// timer in plain game time, completion and what it shows, and the level-card restorations.
#include <string>

#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

TEST_F(ProgressionTest, UpgradeStartsOnlyWithItsPriceAndBelowItsTier) {
    struct Case {
        const char* op;
        int32_t* level;
        int32_t levelBefore, money;
        bool starts;
        int32_t moneyAfter;
    };
    const Case cases[] = {
        {"UpgradeBelt2", &SharedState::LevelBelt, 1, 1000, true, 0},
        {"UpgradeBelt2", &SharedState::LevelBelt, 1, 999, false, 999},
        {"UpgradeBelt3", &SharedState::LevelBelt, 2, 5000, true, 0},
        {"UpgradeTank3", &SharedState::LevelTank, 2, 4999, false, 4999},
        {"UpgradePump3", &SharedState::LevelPump, 1, 5000, true, 0},  // the cards keep tier 3 out of reach
        // A machine at the tier or above is not made worse: devil mode leaves level 4.
        {"UpgradeBelt2", &SharedState::LevelBelt, 4, 9000, false, 9000},
        {"UpgradeGear3", &SharedState::LevelGear, 4, 9000, false, 9000},
        {"UpgradeTank3", &SharedState::LevelTank, 3, 9000, false, 9000},
        {"UpgradePump2", &SharedState::LevelPump, 2, 9000, false, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.op << " at level " << c.levelBefore << " with " << c.money);
        GameController& gc = OpenNewGame();
        *c.level = c.levelBefore;
        SharedState::Money = c.money;
        const SoundCounts before = Sounds();
        Call(std::string(c.op));
        EXPECT_EQ(SharedState::Money, c.moneyAfter);
        EXPECT_EQ(Named<bool>(gc, std::string(c.op) + "True"), c.starts);
        EXPECT_EQ(*c.level, c.levelBefore);
        EXPECT_EQ(Sounds(), (SoundCounts{before.buy + c.starts, before.nomoney + !c.starts, before.getnew}));
        EndRun();
    }
}

TEST_F(ProgressionTest, UpgradeStartShowsItsBar) {
    GameController& gc = OpenNewGame();
    SharedState::Money = 1000;
    SharedState::DelayUpgradeBelt = 7;
    Call("UpgradeBelt2");
    EXPECT_FALSE(Shown(gc.UpgradeButton[0]));
    EXPECT_TRUE(Shown(gc.UpgradeBarHolder[0]));
    EXPECT_EQ(SharedState::currentUpgradeBeltDelay, 10.0f);
    EXPECT_EQ(SharedState::DelayUpgradeBelt, 0.0f);
    Frames(3);
    EXPECT_EQ(gc.UpgradeBar[0]->value, 1.5f);
    EXPECT_EQ(gc.UpgradeBar[0]->maxValue, 10.0f);  // from the scene: a full bar means done
    EXPECT_EQ(gc.UpgradeBar[1]->maxValue, 20.0f);
}

// Four machines and a research at once, each on its own timer; staff do not speed upgrades up.
TEST_F(ProgressionTest, EveryMachineFinishesOnItsOwnTimer) {
    GameController& gc = OpenNewGame();
    gc.ResearchSpeed = 19;
    SharedState::Money = 4000;
    for (const char* op : {"UpgradeBelt2", "UpgradePump2", "UpgradeGear2", "UpgradeTank2"}) Call(op);
    Call("UpgradeBee2");
    Frames(20);  // tier 2: 20 frames reach 10 s
    EXPECT_EQ(SharedState::LevelBelt, 1);
    EXPECT_EQ(SharedState::Research, 0);  // 50 units at 19 a second: done in the 7th frame
    EXPECT_EQ(SharedState::BeeLevel, 2);
    Frames(1);
    EXPECT_EQ((std::array{SharedState::LevelBelt, SharedState::LevelPump, SharedState::LevelGear,
                          SharedState::LevelTank}),
              (std::array{2, 2, 2, 2}));
    EXPECT_EQ(SharedState::MachineSpeed, 4);  // the tank adds none
    EXPECT_EQ(SharedState::HoneyTank, 100);
    Frames(1);
    EXPECT_EQ(SharedState::HoneyTank, 200);  // the next tick

    SharedState::Money = 15000;
    for (const char* op : {"UpgradeBelt3", "UpgradePump3", "UpgradeGear3"}) Call(op);
    Frames(40);
    EXPECT_EQ(SharedState::LevelGear, 2);
    Frames(1);  // tier 3: the 41st frame
    EXPECT_EQ((std::array{SharedState::LevelBelt, SharedState::LevelPump, SharedState::LevelGear}),
              (std::array{3, 3, 3}));
    EXPECT_EQ(SharedState::MachineSpeed, 10);
}

TEST_F(ProgressionTest, UpgradeCompletionAnnouncesAndMovesTheCards) {
    struct Case {
        const char* op;
        size_t row, machine;
        int32_t tier, levelBefore;
        const char* name;
        const char* effect;
    };
    const Case cases[] = {
        {"UpgradeBelt2", 0, 0, 2, 1, "Stone Belt", "Machine Speed : +1"},
        {"UpgradeBelt3", 1, 0, 3, 2, "Iron Belt", "Machine Speed : +2"},
        {"UpgradeTank3", 7, 3, 3, 2, "Gold Tank", "Honey Tank : +200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        GameController& gc = OpenNewGame();
        *kMachines[c.machine].level = c.levelBefore;
        SharedState::Money = 5000;
        Call(c.op);
        const int32_t tier = c.tier;
        Frames(tier == 2 ? 20 : 40);
        EXPECT_EQ(*kMachines[c.machine].level, c.levelBefore);
        const SoundCounts before = Sounds();
        Frames(1);
        EXPECT_EQ(*kMachines[c.machine].level, tier);
        EXPECT_TRUE(Shown(gc.PopupNewUpgrade[c.machine]));
        EXPECT_EQ(ShownList(gc.MachineIcon[c.machine]), Only(3, static_cast<size_t>(tier - 1)));
        const size_t tier2 = c.row - static_cast<size_t>(tier - 2);
        EXPECT_EQ(Shown(gc.UpgradePicture[tier2]), tier == 2);
        EXPECT_EQ(Shown(gc.UpgradePicture[tier2 + 1]), tier == 3);
        EXPECT_EQ(gc.MachineName[c.machine]->text, c.name);
        EXPECT_EQ(gc.MachineEffect[c.machine]->text, c.effect);
        EXPECT_TRUE(Shown(gc.UpgradeButton[c.row]));
        EXPECT_FALSE(Shown(gc.UpgradeBarHolder[c.row]));
        EXPECT_FALSE(gc.UpgradeInProgress[c.row]);
        EXPECT_EQ(Sounds(), (SoundCounts{before.buy, before.nomoney, before.getnew + 1}));
        EndRun();
    }
}

// An upgrade that runs when devil mode lifts the machine completes as always, outright.
TEST_F(ProgressionTest, ARunningUpgradeSetsItsTierOutright) {
    OpenNewGame();
    SharedState::Money = 1000;
    Call("UpgradeBelt2");
    SharedState::LevelBelt = 4;
    Frames(21);
    EXPECT_EQ(SharedState::LevelBelt, 2);
}

TEST_F(ProgressionTest, LevelCardsComeBackForTheLoadedLevel) {
    struct Case {
        int32_t level;
        std::vector<bool> cards;
    };
    const Case cases[] = {
        {1, {true, false, false}}, {2, {false, true, false}}, {3, {false, false, true}},
        {4, {false, false, true}},  // devil mode: fully upgraded, no buy button left
        {0, {true, false, false}}, {5, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        GameController& gc = OpenFactoryAfter([&](Prefs& p) {
            for (const char* key : {"LevelBelt", "LevelPump", "LevelGear", "LevelTank"})
                p.SetInt(key, c.level);
        });
        for (size_t m = 0; m < kMachines.size(); ++m) EXPECT_EQ(ShownList(gc.MachineIcon[m]), c.cards) << m;
        EndRun();
    }
}

}  // namespace
}  // namespace hf::state_testing
