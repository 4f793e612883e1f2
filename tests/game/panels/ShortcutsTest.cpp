// The factory's keyboard shortcuts on the real scene: each key presses its button as a click
// would, does nothing while that button is covered, and Ctrl+S saves with a note for a second.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Pointer.h"
#include "game/panels/Shortcuts.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

class ShortcutsTest : public ProgressionTest {
protected:
    bool IsShown(const std::string& name) { return Object("Canvas/" + name).ActiveSelf(); }
    void Key(const std::string& name, bool ctrl = false) {
        world().input.keysDown.push_back({name, ctrl});
        Frames(1);
    }
    void OpenSeenGame() {
        OpenFactoryAfter([](Prefs& p) { p.SetInt("Howtoplay", 1); });
        Frames(1);
    }
};

TEST_F(ShortcutsTest, EachKeyShowsWhatItsButtonShowsAndASecondPressFindsThePanelOnTop) {
    struct Case {
        const char* key;
        const char* panel;
    };
    // An open panel takes every click on the screen, its own bar button's too: a second press
    // finds nothing to press and the panel stays (Esc closes it).
    const Case cases[] = {
        {"r", "PopupResearch"}, {"u", "PopupUpgrade"}, {"h", "PopupHireWalker"},
        {"p", "PopupReport"},   {"o", "PopupOption"},  {"m", "PopupMainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        OpenSeenGame();
        ASSERT_FALSE(IsShown(c.panel));
        Key(c.key);
        EXPECT_TRUE(IsShown(c.panel));
        Key(c.key);
        EXPECT_TRUE(IsShown(c.panel));
        EndRun();
    }
}

TEST_F(ShortcutsTest, AKeyDoesNothingWhileAPopupCoversItsButtonOrWithTheWrongCtrl) {
    OpenSeenGame();
    Key("u");
    ASSERT_TRUE(IsShown("PopupUpgrade"));  // over the whole bar, the menu button under it
    Key("m");
    EXPECT_FALSE(IsShown("PopupMainMenu"));
    EXPECT_TRUE(IsShown("PopupUpgrade"));
    world().input.backDown = true;
    Frames(1);
    ASSERT_FALSE(IsShown("PopupUpgrade"));
    Key("m", true);  // Ctrl+M is no shortcut
    EXPECT_FALSE(IsShown("PopupMainMenu"));
    Key("m");
    EXPECT_TRUE(IsShown("PopupMainMenu"));
}

// An open panel takes every click on the screen until it closes, beside it as well as on it:
// no bar button behind it can be pressed, by a click or by its key.
TEST_F(ShortcutsTest, AnOpenPanelTakesEveryClickUntilItCloses) {
    OpenSeenGame();
    Key("r");
    ASSERT_TRUE(IsShown("PopupResearch"));
    for (const char* bar : {"BarUpgrade", "BarHire", "BarReport", "BarOption", "BarMenu"}) {
        const Button& button = *Object(std::string("Canvas/Bar/") + bar).Get<Button>();
        EXPECT_EQ(CheckPress(world(), button).outcome, PressCheck::Outcome::Covered) << bar;
    }
    Pointer pointer;
    const Vec2 menu = CheckPress(world(), *Object("Canvas/Bar/BarMenu").Get<Button>()).centre;
    pointer.Press(world(), menu);
    pointer.Up(world(), menu);
    Frames(1);
    EXPECT_FALSE(IsShown("PopupMainMenu"));
    world().input.backDown = true;
    Frames(1);
    EXPECT_FALSE(IsShown("PopupResearch"));
    pointer.Press(world(), menu);
    pointer.Up(world(), menu);
    Frames(1);
    EXPECT_TRUE(IsShown("PopupMainMenu"));
}

// A milestone card is on top: Esc closes the card (not the factory's menu under it), and no
// shortcut opens a panel beneath it.
TEST_F(ShortcutsTest, EscAndTheKeysAnswerTheMilestoneCardFirst) {
    OpenSeenGame();
    GameController& gc = Controller();
    SharedState::Level = 20;
    Frames(1);
    ASSERT_TRUE(gc.PopupLevelup[1]->ActiveSelf());  // "Level 20!"
    for (const char* key : {"r", "u", "o"}) Key(key);
    EXPECT_FALSE(IsShown("PopupResearch"));
    EXPECT_FALSE(IsShown("PopupUpgrade"));
    EXPECT_FALSE(IsShown("PopupOption"));
    world().input.backDown = true;
    Frames(1);
    EXPECT_FALSE(gc.PopupLevelup[1]->ActiveSelf());
    EXPECT_FALSE(IsShown("PopupMainMenu"));
}

TEST_F(ShortcutsTest, CtrlSSavesNowAndShowsTheNoteForOneSecond) {
    OpenSeenGame();
    SharedState::Money = 4321;
    Key("s");  // without Ctrl: nothing
    EXPECT_NE(prefs().GetInt("Money"), 4321);
    EXPECT_FALSE(IsShown("SavedNote"));
    Key("s", true);
    EXPECT_EQ(prefs().GetInt("Money"), 4321);
    EXPECT_TRUE(IsShown("SavedNote"));
    Frames(1);  // 0.5 s after the frame of the key: a second in all
    EXPECT_FALSE(IsShown("SavedNote"));
}

TEST_F(ShortcutsTest, TheHowToPlayPanelAndTheHelpListEveryKey) {
    OpenSeenGame();
    const std::string panel = Object("Canvas/PopupHowtoPlay/PopupHowtoPlayPage4/Keys").Get<Text>()->text;
    EXPECT_EQ(panel, ShortcutSummary());
    const std::string list = ShortcutList();
    for (const ShortcutRow& row : kShortcuts) {
        const std::string named = std::string(row.label) + " ";
        EXPECT_NE(list.find(named), std::string::npos) << row.label;
        EXPECT_NE(panel.find(named), std::string::npos) << row.label;
    }
    for (const char* key : {"Esc", "F11", "Alt+Enter"}) {
        EXPECT_NE(list.find(key), std::string::npos) << key;
        EXPECT_NE(panel.find(key), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace hf::state_testing
