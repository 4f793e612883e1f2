// The report's income: money earned a minute over the last five minutes of play, from the
// factory's own time, and starting over when the earnings are set back.
#include <gtest/gtest.h>

#include "game/feedback/IncomeMeter.h"
#include "game/state/SharedState.h"
#include "tests/support/MiniScene.h"

namespace hf::test {
namespace {

class IncomeMeterTest : public MiniSceneTest {
protected:
    void SetUp() override {
        MiniSceneTest::SetUp();
        WriteScene("Report", R"({"name": "Income", "rect": [0, 0, 200, 40], "components": [
            {"type": "Text"}, {"type": "IncomeMeter", "incomeText": "Income"}]})");
        SharedState::EaringMoney = 0;
        Start("Report", 0.5f);
    }
    // `seconds` of play, earning `perSecond` every second of it.
    void Play(int seconds, int32_t perSecond) {
        for (int s = 0; s < seconds; ++s) {
            SharedState::EaringMoney += perSecond;
            Frames(2);
        }
    }
    std::string Shown() { return world().Find("Income")->Get<Text>()->text; }
};

TEST_F(IncomeMeterTest, AveragesTheLastFiveMinutesOfPlay) {
    EXPECT_EQ(Shown(), "0 a minute");
    Play(60, 10);  // the first minute: 600
    EXPECT_EQ(Only<IncomeMeter>().PerMinute(), 600);
    EXPECT_EQ(Shown(), "600 a minute");
    Play(240, 10);  // five minutes at 600 a minute
    EXPECT_EQ(Only<IncomeMeter>().PerMinute(), 600);
    Play(300, 20);  // the next five at twice the pace: the old ones have left the average
    EXPECT_EQ(Only<IncomeMeter>().PerMinute(), 1200);
}

TEST_F(IncomeMeterTest, EarningsSetBackStartTheAverageOver) {
    Play(120, 5);
    SharedState::EaringMoney = 0;  // the developer reset
    Play(30, 2);
    EXPECT_EQ(Only<IncomeMeter>().PerMinute(), 120);
}

}  // namespace
}  // namespace hf::test
