// Experience and levels: one level per frame with the rest carried over, the bar that trails
// the experience and starts again from empty after a level-up, and its pace by level.
#include "engine/ui/Controls.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

using G = GameController;

TEST_F(StateTest, ABigPayoutRaisesOneLevelPerFrame) {
    GameController& gc = OpenFactory();
    // Enough for three level-ups (100 + 105 + 110.25) and one more point.
    SharedState::currentExp = 316.25f;
    SharedState::showExp = 0;
    struct After {
        int32_t level;
        float current, target;
    };
    const float t3 = 110.25f + 110.25f / 20;
    const After frames[] = {
        {2, 216.25f, 105.0f},
        {3, 111.25f, 110.25f},
        {4, 1.0f, t3},
        {4, 1.0f, t3},  // the rest is below the next target: no more levels
    };
    for (const After& a : frames) {
        Frames(1);
        EXPECT_EQ(SharedState::Level, a.level);
        EXPECT_EQ(SharedState::currentExp, a.current);
        EXPECT_EQ(SharedState::targetExp, a.target);
        EXPECT_EQ(gc.SliderSumScore->maxValue, a.target);
    }
    EXPECT_EQ(t3, 115.7625f);
}

TEST_F(StateTest, BarDropsToEmptyAfterALevelUpAndFillsToTheRest) {
    GameController& gc = OpenFactory();
    SharedState::currentExp = 100;
    SharedState::showExp = 100;
    Frames(1);
    EXPECT_EQ(SharedState::Level, 2);
    EXPECT_EQ(SharedState::currentExp, 0.0f);
    EXPECT_EQ(SharedState::showExp, 0.0f);
    EXPECT_EQ(gc.SliderSumScore->value, 0.0f);
    EXPECT_EQ(gc.ShowExpText->text, "ShowExp  :0");

    SharedState::currentExp = 2;  // a payout: the bar runs up to it and stops there
    Frames(1);
    EXPECT_FLOAT_EQ(SharedState::showExp, 50.0f / 60);
    Frames(3);
    EXPECT_EQ(SharedState::showExp, 2.0f);
    EXPECT_EQ(gc.SliderSumScore->value, 2.0f);
    EXPECT_EQ(gc.ShowExpText->text, "ShowExp  :2");
}

TEST_F(StateTest, BarPaceGrowsEveryTwoLevels) {
    const std::pair<int32_t, float> perSecond[] = {{1, 50},  {2, 50},  {3, 50},  {4, 100},
                                                   {5, 100}, {6, 150}, {21, 500}};
    OpenFactory();
    const float dt = 1.0f / 60;
    for (const auto& [level, pace] : perSecond) {
        SharedState::Level = level;
        SharedState::targetExp = 1000;
        SharedState::currentExp = 900;
        SharedState::showExp = 0;
        Frames(1);
        EXPECT_EQ(SharedState::showExp, dt * 50 * static_cast<float>(level < 2 ? 1 : level / 2))
            << "level " << level;
        EXPECT_FLOAT_EQ(SharedState::showExp / dt, pace) << "level " << level;
    }
}

TEST_F(StateTest, BarIsOnlyRefreshedWhileItMoves) {
    GameController& gc = OpenFactory();
    SharedState::currentExp = 10;
    SharedState::showExp = 10;
    Frames(1);
    // Something else moved the bar; the tick leaves it while the experience stands still.
    gc.SliderSumScore->value = 55;
    Frames(1);
    EXPECT_EQ(gc.SliderSumScore->value, 55.0f);
}

TEST_F(StateTest, LevelUpFromTheCapIsCutBackNextFrame) {
    OpenFactory();
    SharedState::Level = 999;
    SharedState::currentExp = SharedState::targetExp;
    Frames(1);
    EXPECT_EQ(SharedState::Level, 1000);
    Frames(1);
    EXPECT_EQ(SharedState::Level, 999);
}

}  // namespace
}  // namespace hf::state_testing
