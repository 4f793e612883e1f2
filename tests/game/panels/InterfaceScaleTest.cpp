// The options panel's interface-size slider: its range is the setting's, it starts on the
// setting's value, and confirming the options without a settings file keeps the game going.
#include <gtest/gtest.h>

#include <string>

#include "game/GameSettings.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

class InterfaceScaleTest : public ProgressionTest {};

TEST_F(InterfaceScaleTest, TheSliderHoldsTheSettingsRangeInWholePercentsAndStartsOnItsValue) {
    NewRun({"interfaceScale=150"});
    world().LoadSceneNow("Game");
    Slider& slider = *Controller().InterfaceScale;
    EXPECT_FLOAT_EQ(slider.value, 150);
    EXPECT_EQ(Controller().InterfaceScaleTMP->text, "Interface size 150 %");
    struct Case {
        float moved;
        float held;
    };
    for (const Case c : {Case{10, 75}, Case{500, 200}, Case{124.6f, 125}, Case{75, 75}}) {
        SCOPED_TRACE(c.moved);
        slider.SetValue(c.moved);
        EXPECT_FLOAT_EQ(slider.value, c.held);
    }
    EXPECT_EQ(Controller().InterfaceScaleTMP->text, "Interface size 75 % (from the next start)");
    Call("OpenOption");
    Call("OptionOk");  // no settings file in this run: said in the log, the options still close
    EXPECT_FALSE(Controller().PopupOption->ActiveSelf());
    EXPECT_EQ(world().settings.GetInt(kInterfaceScale), 150);
}

}  // namespace
}  // namespace hf::state_testing
