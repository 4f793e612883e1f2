// The engine's hit-testing: which control is on top at a point, what stops a press, and what
// a press, a drag and a release do. Both the window and the console go through it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Pointer.h"
#include "support/EngineWorld.h"

namespace hf::test {
namespace {

class ControlsPointer : public WorldTest {
protected:
    GameObject& Ui(const std::string& name, Rect rect, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.ui = true;
        o.rect = rect;
        return o;
    }
    Button& ButtonAt(const std::string& name, Rect rect, GameObject* parent = nullptr) {
        GameObject& o = Ui(name, rect, parent);
        o.Add<Image>();
        Button& b = o.Add<Button>();
        b.AddListener(nullptr, &b, [this, name] { clicks += name + ";"; });
        return b;
    }
    std::string clicks;
};

TEST_F(ControlsPointer, TheTopmostObjectWinsByOrderThenHierarchyThenCreation) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    Button& low = ButtonAt("Low", {100, 100, 200, 200}, &canvas);
    Button& high = ButtonAt("High", {150, 150, 200, 200}, &canvas);
    low.gameObject().order = 1;  // drawn after High although made before it
    Button& child = ButtonAt("Child", {0, 0, 20, 20}, &low.gameObject());
    GameObject& label = Ui("Label", {260, 260, 100, 100}, &canvas);
    label.Add<Text>();
    struct Case {
        Vec2 point;
        const Component* control;
    };
    const Case cases[] = {
        {{160, 160}, &low},                          // both: the higher order is on top
        {{140, 140}, &low},    {{320, 320}, &high},  // High alone
        {{110, 110}, &child},                        // a child is drawn over its parent
        {{290, 290}, &low},                          // a text label lets the pointer through
        {{400, 400}, nullptr},                       // nothing there
        {{300, 120}, nullptr},                       // the right edge is outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControlAt(world, c.point), c.control) << c.point.x << "," << c.point.y;
    // Scaled to half about its centre, Low no longer reaches near its corner.
    low.gameObject().scale = {0.5f, 0.5f};
    EXPECT_EQ(ControlAt(world, {140, 140}), nullptr);
    EXPECT_EQ(ControlAt(world, {160, 160}), &low);
}

// A label grows from the edge its text is aligned to, so a pulsing figure at the screen's
// left edge stays on the screen; a centred one grows about its centre.
TEST_F(ControlsPointer, ALabelScalesAboutItsTextsAnchor) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    const struct {
        const char* align;
        float x;
    } cases[] = {{"left", 24}, {"right", 24 - 360}, {"center", 24 - 180}};
    for (const auto& c : cases) {
        GameObject& label = Ui(c.align, {24, 38, 360, 60}, &canvas);
        label.Add<Text>().align = c.align;
        label.scale = {2, 2};
        const Rect r = ScaledRect(label);
        EXPECT_EQ(r.x, c.x) << c.align;
        EXPECT_EQ(r.w, 720) << c.align;
        EXPECT_EQ(r.y, 38 - 30) << c.align;
    }
}

TEST_F(ControlsPointer, CheckPressSaysWhatStopsAPlayer) {
    using Outcome = PressCheck::Outcome;
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    Button& free = ButtonAt("Free", {0, 0, 100, 100}, &canvas);
    Button& under = ButtonAt("Under", {200, 0, 100, 100}, &canvas);
    Ui("Veil", {180, 0, 200, 200}, &canvas).picture = "veil.svg";
    Button& flat = ButtonAt("Flat", {400, 0, 0, 40}, &canvas);
    Button& dim = ButtonAt("Dim", {500, 0, 100, 100}, &canvas);
    dim.interactable = false;
    Button& off = ButtonAt("Off", {600, 0, 100, 100}, &canvas);
    off.enabled = false;
    Button& world3d = world.CreateObject("InTheWorld").Add<Button>();  // no pointer reaches it
    struct Case {
        const Button* button;
        Outcome outcome;
        std::string text;
    };
    const Case cases[] = {
        {&free, Outcome::Reachable, "the button can be pressed"},
        {&under, Outcome::Covered, "the button is covered by 'Canvas/Veil' at its centre (250, 50)"},
        {&flat, Outcome::NoArea, "the button has no area on the screen at its centre (400, 20)"},
        {&dim, Outcome::NotInteractable, "the button is not interactable"},
        {&off, Outcome::Hidden, "the button is hidden"},
        {&world3d, Outcome::Reachable, "the button can be pressed"},
    };
    for (const Case& c : cases) {
        const PressCheck check = CheckPress(world, *c.button);
        EXPECT_EQ(check.outcome, c.outcome) << c.text;
        EXPECT_EQ(check.Describe(), c.text);
    }
    canvas.SetActive(false);
    EXPECT_EQ(CheckPress(world, free).outcome, Outcome::Hidden);
}

TEST_F(ControlsPointer, AClickIsAPressAndAReleaseOverTheSameButton) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    Button& a = ButtonAt("A", {0, 0, 100, 100}, &canvas);
    ButtonAt("B", {200, 0, 100, 100}, &canvas);
    Pointer pointer;
    pointer.Follow(world);
    struct Case {
        Vec2 down, up;
        std::string clicks;
    };
    const Case cases[] = {
        {{50, 50}, {90, 10}, "A;"},  // released elsewhere on it
        {{50, 50}, {250, 50}, ""},   // released on another button
        {{250, 50}, {50, 50}, ""},   // pressed on another
        {{500, 500}, {50, 50}, ""},  // pressed on nothing
    };
    for (const Case& c : cases) {
        clicks.clear();
        pointer.Press(world, c.down);
        pointer.Move(world, c.up, true);
        pointer.Up(world, c.up);
        EXPECT_EQ(clicks, c.clicks) << c.down.x << " -> " << c.up.x;
        EXPECT_FALSE(a.pressed);
    }
    pointer.Move(world, {50, 50}, true);
    EXPECT_TRUE(a.hovered);
    pointer.Leave();
    EXPECT_FALSE(a.hovered);
}

TEST_F(ControlsPointer, AButtonRemovedMidPressTakesNoClickAndADragEndsWithItsSlider) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    ButtonAt("A", {0, 0, 100, 100}, &canvas);
    GameObject& track = Ui("Track", {0, 500, 400, 40}, &canvas);
    Slider& slider = track.Add<Slider>();
    slider.maxValue = 4;
    Pointer pointer;
    pointer.Press(world, {50, 50});
    world.Destroy(*world.Find("Canvas/A"));
    world.Frame();
    pointer.Up(world, {50, 50});
    EXPECT_EQ(clicks, "");
    pointer.Press(world, {100, 520});
    EXPECT_FLOAT_EQ(slider.value, 1);
    pointer.Move(world, {300, 900}, false);  // off the track, the drag goes on
    EXPECT_FLOAT_EQ(slider.value, 3);
    world.Destroy(track);
    world.Frame();
    pointer.Move(world, {0, 520}, false);
    pointer.Up(world, {0, 520});
}

// What is on top is kept between queries: it follows a panel shown and hidden, an order
// changed in place, and an object marked for removal, each seen by the very next query.
TEST_F(ControlsPointer, TheTopmostFollowsPanelsOrderAndRemovalsBetweenQueries) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    Button& a = ButtonAt("A", {0, 0, 100, 100}, &canvas);
    GameObject& popup = Ui("Popup", {0, 0, 720, 1280}, &canvas);
    popup.Add<Image>();
    popup.SetActive(false);
    EXPECT_EQ(ControlAt(world, {50, 50}), &a);
    popup.SetActive(true);
    EXPECT_EQ(ObjectAt(world, {50, 50}), &popup);
    popup.SetActive(false);
    EXPECT_EQ(ControlAt(world, {50, 50}), &a);
    Button& b = ButtonAt("B", {50, 50, 100, 100}, &canvas);
    EXPECT_EQ(ControlAt(world, {75, 75}), &b);  // made later, drawn later
    a.gameObject().order = 1;
    EXPECT_EQ(ControlAt(world, {75, 75}), &a);
    world.Destroy(a.gameObject());  // gone from the screen before the frame ends
    EXPECT_EQ(ControlAt(world, {75, 75}), &b);
    EXPECT_EQ(ControlAt(world, {25, 25}), nullptr);
}

TEST_F(ControlsPointer, InterfaceOrderSkipsHiddenAndRemovedObjects) {
    GameObject& canvas = Ui("Canvas", {0, 0, 720, 1280});
    Ui("Shown", {0, 0, 1, 1}, &canvas);
    Ui("Hidden", {0, 0, 1, 1}, &canvas).SetActive(false);
    world.Destroy(Ui("Going", {0, 0, 1, 1}, &canvas));
    world.CreateObject("Sprite");
    std::string names;
    for (const GameObject* o : InterfaceDrawList(world)) names += o->name + ";";
    EXPECT_EQ(names, "Canvas;Shown;");
}

}  // namespace
}  // namespace hf::test
