// The money label's pulse, the level digits and the self-contained experience bar.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "game/ads/ReceiveMoney.h"
#include "game/feedback/ScoreFeedback.h"
#include "game/floor/Product.h"
#include "game/pests/TapTarget.h"
#include "game/state/LevelRewards.h"
#include "game/state/SharedState.h"
#include "tests/support/MiniScene.h"

namespace hf::test {
namespace {

// The text and the counter sit on one object, whose scale is what the pulse changes and the tests
// read.
const char* kMoneyLabel =
    R"({"name": "Money", "rect": [0, 0, 200, 60], "components": [{"type": "Text", "text": "0"}, {"type": "ScoreCounter"}]})";

class ScoreCounterTest : public MiniSceneTest {
protected:
    void SetUp() override {
        MiniSceneTest::SetUp();
        WriteScene("Counter", kMoneyLabel);
        // Somewhere to go that has no counter, for the test that changes scenes.
        WriteScene("Empty", "");
        Start("Counter");
    }
    float Scale() { return world().Find("Money")->scale.x; }
};

TEST_F(ScoreCounterTest, ALevelOnePayoutPulsesForTwentyFourFrames) {
    Product::GetMoney.Raise();
    // One frame more than the pulse lasts, to see that the scale then stays at 1.
    std::vector<float> seen;
    for (int i = 0; i < 25; ++i) {
        world().Frame();
        seen.push_back(Scale());
    }
    EXPECT_FLOAT_EQ(seen[0], 1.5f);
    EXPECT_FLOAT_EQ(seen[1], 2.0f);
    EXPECT_FLOAT_EQ(seen[2], 2.0f);
    EXPECT_NEAR(seen[3], 1.95f, 1e-5);
    // Falling from 2.0 by the 0.05 seen at index 3, twenty steps reach about 1.0 at index 22.
    // Float rounding may leave it slightly off, so only a bound is checked here; the exact 1 is
    // required a frame later.
    EXPECT_GT(seen[22], 0.99f);
    EXPECT_EQ(seen[23], 1.0f);  // the pulse's own end
    EXPECT_EQ(seen[24], 1.0f);
    EXPECT_EQ(world().Find("Money")->scale.y, 1.0f);
}

TEST_F(ScoreCounterTest, ThreePayoutsInOneFrameStillEndAtScaleOne) {
    // All three are raised before a frame runs. The 2 and 22 frames below add up to the 24 of a
    // single payout, so overlapping pulses neither last longer nor leave the scale off 1.
    for (int i = 0; i < 3; ++i) Product::GetMoney.Raise();
    Frames(2);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    Frames(22);
    EXPECT_EQ(Scale(), 1.0f);
}

// Each listed event pulses; the other earners pay without a pulse.
TEST_F(ScoreCounterTest, OnlyTheListedEventsPulse) {
    struct Case {
        const char* name;
        // A reference, since the counter listens to the class-wide event itself.
        Event& event;
        bool pulses;
    };
    const Case cases[] = {
        {"Product", Product::GetMoney, true},
        {"Touch", Touch::GetMoneybyTouch, true},
        {"TouchRabbit", TouchRabbit::GetMoneybyTouchRabbit, true},
        {"TouchBear", TouchBear::GetMoneybyTouchBear, true},
        {"Level10", Level10::GetMoneybyTouchLevel, true},
        {"TouchPorcupine", TouchPorcupine::GetMoneybyTouchPorcupine, true},
        {"TouchBearCat", TouchBearCat::GetMoneybyTouchBearCat, true},
        {"ReceiveMoney", ReceiveMoney::GetMoneyADS, true},
        {"Product3", Product3::GetMoney, false},
        {"Product10", Product10::GetMoney, false},
        {"Level20", Level20::GetMoneybyTouchLevel, false},
        {"TouchChameleons", TouchChameleons::GetMoneybyTouchChameleons, false},
    };
    for (const Case& c : cases) {
        c.event.Raise();
        world().Frame();
        // One frame into a pulse the scale is 1.5, so anything above 1 tells a pulse from none.
        EXPECT_EQ(Scale() > 1.0f, c.pulses) << c.name;
        // Longer than the 24 frames of a pulse. Without the wait, the end of one case's pulse
        // would make the next event seem to pulse.
        Frames(30);
    }
}

TEST_F(ScoreCounterTest, APayoutAfterTheSceneHasChangedReachesNoCounter) {
    Product::GetMoney.Raise();  // a pulse in flight when the scene goes
    world().Frame();
    world().LoadSceneNow("Empty");
    world().Frame();
    // The events are static and outlive the scene, so a counter that stayed subscribed would be
    // called after its object had gone. Three of its events are sampled.
    EXPECT_EQ(Product::GetMoney.ListenerCount(), 0u);
    EXPECT_EQ(TouchBearCat::GetMoneybyTouchBearCat.ListenerCount(), 0u);
    EXPECT_EQ(ReceiveMoney::GetMoneyADS.ListenerCount(), 0u);
    Product::GetMoney.Raise();
    Frames(3);
    world().LoadSceneNow("Counter");
    // A count of 2 would mean that the first counter was still listening.
    EXPECT_EQ(Product::GetMoney.ListenerCount(), 1u);  // the new counter alone
}

class ScorePanelTest : public MiniSceneTest {
protected:
    void SetUp() override {
        MiniSceneTest::SetUp();
        // Digit pictures are listed by value, and the characters run from tens to units. Both
        // images begin as "x", so a picture the panel has not written would show up in the
        // comparison.
        WriteScene("Panel",
                   R"({"name": "Panel", "rect": [0, 0, 100, 70], "components": [{"type": "ScorePanel",
            "digits": ["d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9"],
            "characters": ["Panel/Tens", "Panel/Units"]}],
            "children": [{"name": "Tens", "rect": [0, 0, 50, 70], "components": [{"type": "Image", "picture": "x"}]},
                         {"name": "Units", "rect": [50, 0, 50, 70], "components": [{"type": "Image", "picture": "x"}]}]})");
    }
    std::string Shown() {
        return world().Find("Panel/Tens")->Get<Image>()->picture + " " +
               world().Find("Panel/Units")->Get<Image>()->picture;
    }
};

TEST_F(ScorePanelTest, ShowsZeroZeroForTwoSecondsThenTheLevelCappedAt99) {
    // Set before the start, so that the "d0 d0" seen at first is the panel's waiting state and not
    // the level.
    SharedState::Level = 42;
    Start("Panel");
    Frames(7);  // 1.75 s
    EXPECT_EQ(Shown(), "d0 d0");
    world().Frame();  // 2 s: the first refresh
    EXPECT_EQ(Shown(), "d4 d2");
    struct Case {
        int32_t level;
        const char* shown;
    };
    // The order matters: 0 and -3 have no digits to draw, so the panel keeps the "d1 d0" left by
    // the 10 before them. A single digit is padded with a zero, and 150 is held at 99.
    for (const Case c : {Case{7, "d0 d7"}, Case{150, "d9 d9"}, Case{99, "d9 d9"}, Case{10, "d1 d0"},
                         Case{0, "d1 d0"}, Case{-3, "d1 d0"}}) {
        SharedState::Level = c.level;
        world().Frame();  // every frame after the first refresh
        EXPECT_EQ(Shown(), c.shown) << c.level;
    }
    // The amount follows the level down even where the pictures stay as they were.
    EXPECT_EQ(ScorePanel::LevelAmount, -3);
}

TEST(ScorePanelDigits, SplitsMostSignificantFirstAndNothingForZeroOrLess) {
    using V = std::vector<int>;
    EXPECT_EQ(ScorePanel::GetDigitsArrayFromScoreAmount(7), V{7});
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(ScorePanel::GetDigitsArrayFromScoreAmount(42), (V{4, 2}));
    // The largest int32_t, ten digits long, to show that the split holds over the whole positive
    // range.
    EXPECT_EQ(ScorePanel::GetDigitsArrayFromScoreAmount(2147483647), (V{2, 1, 4, 7, 4, 8, 3, 6, 4, 7}));
    EXPECT_TRUE(ScorePanel::GetDigitsArrayFromScoreAmount(0).empty());
    EXPECT_TRUE(ScorePanel::GetDigitsArrayFromScoreAmount(-5).empty());
}

class DelayScoreTest : public MiniSceneTest {
protected:
    void SetUp() override {
        MiniSceneTest::SetUp();
        // The bar and its level text are both found on the one object. At 50 a second and a
        // quarter second a frame, each frame adds 12.5 experience.
        WriteScene("Bar", R"({"name": "Bar", "rect": [0, 0, 100, 20], "components": [
            {"type": "Image"}, {"type": "Text"},
            {"type": "DelayScore", "maxExp": 100, "expIncreasedPerSecond": 50, "ExpBar": "Bar", "levelText": "Bar"}]})");
        Start("Bar");
    }
};

TEST_F(DelayScoreTest, LevelsUpAfterTwoThenFourThenEightSeconds) {
    DelayScore& bar = Only<DelayScore>();
    // Seven frames give 87.5 of the 100 needed, hence the fill of 0.875; the eighth completes the
    // level.
    Frames(7);
    EXPECT_EQ(bar.playerLevel, 1);
    EXPECT_FLOAT_EQ(world().Find("Bar")->Get<Image>()->fillAmount, 0.875f);
    world().Frame();  // 2 s
    EXPECT_EQ(bar.playerLevel, 2);
    EXPECT_EQ(bar.maxExp, 200);
    EXPECT_EQ(world().Find("Bar")->Get<Text>()->text, "1");  // the new level shows a frame later
    world().Frame();
    EXPECT_EQ(world().Find("Bar")->Get<Text>()->text, "2");
    // The second level needs 200, which is 4 s or 16 frames: one has run above, these make 15, and
    // the level must still be 2. The third needs 400, or 32 frames, and is checked the same way at
    // 31 and 32.
    Frames(14);  // 6 s
    EXPECT_EQ(bar.playerLevel, 2);
    world().Frame();
    EXPECT_EQ(bar.playerLevel, 3);
    Frames(31);
    EXPECT_EQ(bar.playerLevel, 3);
    world().Frame();  // 14 s
    EXPECT_EQ(bar.playerLevel, 4);
}

TEST_F(DelayScoreTest, TheNeedStopsDoublingAtTheIntegerMaximum) {
    DelayScore& bar = Only<DelayScore>();
    constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
    // The first need, 1073741824, is the smallest whose double no longer fits an int32_t; the
    // second is already at the top. Both must end at the maximum instead of wrapping to a negative
    // need.
    for (const int32_t need : {kTop / 2 + 1, kTop}) {
        bar.maxExp = need;
        // More than any int32_t need, so the next frame is sure to level up.
        bar.updatedExp = 3e9f;
        world().Frame();
        EXPECT_EQ(bar.maxExp, kTop) << need;
        // What exceeded the need is dropped, not carried into the next level.
        EXPECT_EQ(bar.updatedExp, 0.0f);
    }
}

}  // namespace
}  // namespace hf::test
