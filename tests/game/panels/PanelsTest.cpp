// The factory's panels on the real scene: the nine working panels exclude each other, the
// closes that lead back to a hub, the menu and the how-to-play pages, the candidate paging,
// the options stored only on OK, and the back key closing the topmost panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/frontend/MainController.h"
#include "tests/game/progression/ProgressionFixture.h"

namespace hf::state_testing {
namespace {

// ShownOf reports names in the order of the list it is given, so expected lists must follow this
// order. The menu, the options and the money panel are not among them, as they may stay open
// beside a working panel.
const std::vector<std::string> kWorking{"PopupHireWalker",  "PopupHowtoHire",       "PopupResearch",
                                        "PopupUpgrade",     "PopupProductResearch", "PopupReport",
                                        "PopupBeeResearch", "PopupBeePeak",         "PopupProductPeak"};

// Sets panels directly to reach states the openers would not allow, such as all nine open at once,
// then calls the controller's operations by name and reads back each object's own active flag.
class PanelsTest : public ProgressionTest {
protected:
    GameObject& Panel(const std::string& name) { return Object("Canvas/" + name); }
    bool IsShown(const std::string& name) { return Panel(name).ActiveSelf(); }
    // Goes past the openers on purpose: each of them would close the panels shown before it.
    void ShowAll(const std::vector<std::string>& names) {
        for (const std::string& n : names) Panel(n).SetActive(true);
    }
    std::vector<std::string> ShownOf(const std::vector<std::string>& names) {
        std::vector<std::string> shown;
        for (const std::string& n : names)
            if (IsShown(n)) shown.push_back(n);
        return shown;
    }
    // A returning player: no how-to-play panel in the way.
    GameController& OpenSeenGame() {
        return OpenFactoryAfter([](Prefs& p) { p.SetInt("Howtoplay", 1); });
    }
};

TEST_F(PanelsTest, EachOpenerLeavesItsOwnPanelAloneOnScreenAndTheTogglesCloseOnASecondPress) {
    struct Case {
        const char* op;
        const char* panel;
        bool toggles;
    };
    // PopupProductResearch has two openers, and only OpenProduct toggles it. PopupHowtoHire has no
    // opener in this table but must be closed by all of them.
    const Case cases[] = {
        {"OpenHire", "PopupHireWalker", true},
        {"OpenResearch", "PopupResearch", true},
        {"OpenUpgrade", "PopupUpgrade", true},
        {"OpenProduct", "PopupProductResearch", true},
        {"OpenReport", "PopupReport", true},
        {"OpenBeeReSearch", "PopupBeeResearch", false},
        {"OpenProductReSearch", "PopupProductResearch", false},
        {"OpenBeePeak", "PopupBeePeak", false},
        {"OpenProductPeak", "PopupProductPeak", false},
    };
    OpenSeenGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        ShowAll(kWorking);  // every other one open: the opener must close all eight
        // Must be closed first, or a toggling opener would take the first call as its second press
        // and close it.
        Panel(c.panel).SetActive(false);
        Call(c.op);
        EXPECT_EQ(ShownOf(kWorking), std::vector<std::string>{c.panel});
        // A toggle closes on this second call and opens again on the third; the others stay open
        // through both.
        Call(c.op);
        EXPECT_EQ(IsShown(c.panel), !c.toggles);
        Call(c.op);
        EXPECT_TRUE(IsShown(c.panel));
    }
}

TEST_F(PanelsTest, ClosesHideTheirPanelAndSomeLeadBackToTheirHub) {
    struct Case {
        const char* op;
        const char* hidden;
        const char* shown;  // nullptr: nothing else changes
    };
    // Operations are found by name, so the spelling has to match the controller's, "Closepgrade"
    // included. CloseProduct and CloseProductReSearch hide the same panel, but only the second
    // leads back to PopupResearch.
    const Case cases[] = {
        {"CloseBeeReSearch", "PopupBeeResearch", "PopupResearch"},
        {"CloseProductReSearch", "PopupProductResearch", "PopupResearch"},
        {"CloseBeePeak", "PopupBeePeak", "PopupResearch"},
        {"CloseProductPeak", "PopupProductPeak", "PopupResearch"},
        {"CloseHowtoHire", "PopupHowtoHire", "PopupHireWalker"},
        {"CloseProduct", "PopupProductResearch", nullptr},
        {"CloseReport", "PopupReport", nullptr},
        {"CloseHire", "PopupHireWalker", nullptr},
        {"Closepgrade", "PopupUpgrade", nullptr},
        {"CloseResearch", "PopupResearch", nullptr},
        {"CloseMenu", "PopupMainMenu", nullptr},
        {"CloseNoMoney", "PopupNoMoney", nullptr},
        {"ClosePopupNewbee", "PopupNewBee", nullptr},
        {"ClosePopupUpgradeTank", "PopupNewUpgradeTank", nullptr},
    };
    OpenSeenGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        // Starts each case with no working panel open, so whatever ShownOf finds afterwards was
        // opened by the close itself.
        for (const std::string& n : kWorking) Panel(n).SetActive(false);
        Panel(c.hidden).SetActive(true);
        Call(c.op);
        // Checked on its own because the last four panels are not in kWorking and ShownOf would
        // not notice them.
        EXPECT_FALSE(IsShown(c.hidden));
        if (c.shown)
            EXPECT_EQ(ShownOf(kWorking), std::vector<std::string>{c.shown});
        else
            EXPECT_EQ(ShownOf(kWorking), std::vector<std::string>{});
    }
}

TEST_F(PanelsTest, TheMenuClosesTheWorkingPanelsAndOnlyTheFirstHowToPlayPageClosesTheMenu) {
    OpenSeenGame();
    ShowAll(kWorking);
    Panel("PopupHowtoHire").SetActive(true);
    Call("OpenMenu");
    EXPECT_TRUE(IsShown("PopupMainMenu"));
    EXPECT_EQ(ShownOf(kWorking), std::vector<std::string>{});
    // The other panels (options, money) are left as they are.
    Call("OpenOption");
    Call("OpenNoMoney");
    EXPECT_TRUE(IsShown("PopupOption") && IsShown("PopupNoMoney"));

    const std::string pages = "PopupHowtoPlay/PopupHowtoPlayPage";
    // Entry 0 stands for page 1. The flags are the pages' own, so each is read whether or not the
    // panel around them is shown.
    auto shownPages = [&] {
        std::vector<bool> r;
        for (int i = 1; i <= 4; ++i) r.push_back(IsShown(pages + std::to_string(i)));
        return r;
    };
    // Out of order, to show that any page can be opened directly and hides the one before. Page 1
    // comes after the loop because it closes the menu, which the loop expects to stay open.
    for (int page : {4, 2, 3}) {
        Call("OpenHowtoplayPage" + std::to_string(page));
        EXPECT_TRUE(IsShown("PopupHowtoPlay"));
        EXPECT_EQ(shownPages(), Only(4, static_cast<size_t>(page - 1))) << page;
        EXPECT_TRUE(IsShown("PopupMainMenu")) << page;
    }
    Call("OpenHowtoplayPage1");
    EXPECT_EQ(shownPages(), Only(4, 0));
    EXPECT_FALSE(IsShown("PopupMainMenu"));
}

TEST_F(PanelsTest, CandidatePagingWrapsRoundThroughTheTick) {
    GameController& gc = OpenSeenGame();
    // Six candidates, counted from 1, starting on the last. Next and Prev only step the number, to
    // 7 or to 0, and the following frame wraps it to 1 or to 6. Between the call and that frame
    // StaffInt is out of range, so code running there must not use it as an index unchecked.
    gc.StaffInt = 6;
    Call("Next");
    EXPECT_EQ(gc.StaffInt, 7);
    Frames(1);
    EXPECT_EQ(gc.StaffInt, 1);
    Call("Prev");
    EXPECT_EQ(gc.StaffInt, 0);
    Frames(1);
    EXPECT_EQ(gc.StaffInt, 6);
}

TEST_F(PanelsTest, OptionsReachTheStoreOnlyOnOkWithTheMusicOfTheLastTick) {
    GameController& gc = OpenSeenGame();
    Call("OpenOption");
    gc.Musicvolume->SetValue(0.75f);
    gc.Fxvolume->SetValue(0.25f);
    // Even a commit brings nothing to the store here, since moving a slider does not write the
    // preference.
    prefs().Commit();
    EXPECT_FALSE(prefs().HasKey("Music"));
    // The slider moved after the last tick: OK takes what the music plays at, not the slider.
    Frames(1);
    // The tick before had set the music to 0.75, so this 0.5 must be missing from what OK stores.
    gc.Musicvolume->SetValue(0.5f);
    Call("OptionOk");
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.75f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Fx"), 0.25f);
    // The class-wide copies must agree with the store after OK, the music again at 0.75.
    EXPECT_FLOAT_EQ(MainController::Music, 0.75f);
    EXPECT_FLOAT_EQ(MainController::Fx, 0.25f);
    EXPECT_FALSE(IsShown("PopupOption"));
}

TEST_F(PanelsTest, StoredVolumesThatAreNoUsableNumberStartTheSlidersInRange) {
    struct Case {
        float stored;
        float slider;
    };
    // Values that are not finite all start at 0, positive infinity too, which a plain clamp would
    // turn into 1. Finite ones are clamped to the range 0 to 1: 7.5 gives 1 and -2 gives 0, while
    // 0.4 passes unchanged.
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0},
                          {-std::numeric_limits<float>::infinity(), 0},
                          {7.5f, 1},
                          {-2, 0},
                          {0.4f, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Stored before the factory opens, because the sliders take their start values from the
        // preferences on entry.
        GameController& gc = OpenFactoryAfter([&](Prefs& p) {
            p.SetFloat("Music", c.stored);
            p.SetFloat("Fx", c.stored);
        });
        EXPECT_FLOAT_EQ(gc.Musicvolume->value, c.slider);
        EXPECT_FLOAT_EQ(gc.Fxvolume->value, c.slider);
        EndRun();
    }
}

// The back key as the window passes it on: one frame with the key down.
class BackKeyTest : public PanelsTest {
protected:
    // Nothing here clears the flag after the frame; the last frame of the next test checks that
    // one press does not act twice.
    void PressBack() {
        world().input.backDown = true;
        Frames(1);
    }
};

TEST_F(BackKeyTest, ClosesTheTopmostPanelThroughItsOwnHandlerAndOpensTheMenuWhenNoneIsOpen) {
    // A new game, not a seen one, so that the how-to-play panel is up for the first press.
    OpenNewGame();
    Frames(1);
    ASSERT_TRUE(IsShown("PopupHowtoPlay"));
    PressBack();
    EXPECT_FALSE(IsShown("PopupHowtoPlay"));
    EXPECT_EQ(Controller().Howtoplay, 1);  // as its OK button does

    // The options do not close the report, which leaves two panels open and makes the order of
    // closing visible.
    Call("OpenReport");
    Call("OpenOption");
    Controller().Fxvolume->SetValue(0.5f);
    PressBack();  // the options go first, stored as by their OK button
    EXPECT_FALSE(IsShown("PopupOption"));
    EXPECT_TRUE(IsShown("PopupReport"));
    EXPECT_FLOAT_EQ(prefs().GetFloat("Fx"), 0.5f);
    PressBack();
    EXPECT_FALSE(IsShown("PopupReport"));
    // No panel is left, so this press opens the menu and the next one closes it.
    PressBack();
    EXPECT_TRUE(IsShown("PopupMainMenu"));
    PressBack();
    EXPECT_FALSE(IsShown("PopupMainMenu"));
    Frames(1);  // no key, nothing happens
    EXPECT_FALSE(IsShown("PopupMainMenu"));
}

// The offer needs an answer from its own buttons. The back key must neither close it, nor open the
// menu over it, nor accept it, which would set WallpaperSky to 1.
TEST_F(BackKeyTest, LeavesTheDevilModeOfferOnScreen) {
    OpenSeenGame();
    Panel("PopupDevilMode").SetActive(true);
    PressBack();
    EXPECT_TRUE(IsShown("PopupDevilMode"));
    EXPECT_FALSE(IsShown("PopupMainMenu"));
    EXPECT_EQ(SharedState::WallpaperSky, 0);
}

}  // namespace
}  // namespace hf::state_testing
