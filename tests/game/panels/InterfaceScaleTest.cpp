// The options panel's interface-size slider: its range is the setting's, it starts on the
// setting's value, confirming the options asks the window for the new scale at once (read by
// the console as App.interfaceScale), and without a settings file the game goes on.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "backends/headless/Console.h"

#include "game/panels/InterfaceScale.h"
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
    EXPECT_EQ(Controller().InterfaceScaleTMP->text, "Interface size 75 %\n(changes at once on OK)");
    Call("OpenOption");
    Call("OptionOk");  // no settings file in this run: said in the log, the options still close
    EXPECT_FALSE(Controller().PopupOption->ActiveSelf());
    EXPECT_EQ(world().settings.GetInt(kInterfaceScale), 150);
}

TEST_F(InterfaceScaleTest, TheScaleAskedOfTheWindowFollowsTheSliderOnlyWhenTheOptionsAreConfirmed) {
    NewRun({"interfaceScale=150"});
    world().LoadSceneNow("Game");
    std::ostringstream out;
    Console console(world(), out);
    auto asked = [&](int percent) {
        const Console::Result r = console.Execute("expect App.interfaceScale == " + std::to_string(percent));
        EXPECT_EQ(r.status, Console::Status::Ok) << r.message;
    };
    asked(150);  // the setting, from the factory's start
    Slider& slider = *Controller().InterfaceScale;
    Call("OpenOption");
    slider.SetValue(125);
    asked(150);  // moving the slider alone changes nothing yet
    Call("OptionOk");
    asked(125);
    EXPECT_EQ(Controller().InterfaceScaleTMP->text, "Interface size 125 %");
    EXPECT_TRUE(world().log.Contains(
        "The interface size is not kept for the next start: no settings file is in use"));
    // Back to the setting's own value: asked again, since the window is at 125 now.
    Call("OpenOption");
    slider.SetValue(150);
    EXPECT_EQ(Controller().InterfaceScaleTMP->text, "Interface size 150 %\n(changes at once on OK)");
    Call("OptionOk");
    asked(150);
    // The factory entered again in this run keeps the scale asked for, not the setting's.
    Call("OpenOption");
    slider.SetValue(90);
    Call("OptionOk");
    world().LoadSceneNow("Game");
    asked(90);
    EXPECT_FLOAT_EQ(Controller().InterfaceScale->value, 90);
}

}  // namespace
}  // namespace hf::state_testing
