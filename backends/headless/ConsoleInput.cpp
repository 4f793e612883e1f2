// The console's input: touches and clicks at world points, which reach the game's input and,
// through the engine's pointer, the controls on top there; and buttons pressed by name.
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "backends/headless/Address.h"
#include "backends/headless/Console.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// The button of an object, else the first shown one below it in hierarchy order, else the
// first one below it at all (which a press then finds hidden).
Button* ButtonOnOrBelow(GameObject& object) {
    if (Button* own = object.Get<Button>()) return own;
    Button* first = nullptr;
    const std::function<Button*(GameObject&)> shown = [&](GameObject& o) -> Button* {
        for (GameObject* child : o.Children()) {
            if (Button* b = child->Get<Button>()) {
                if (b->IsActive()) return b;
                if (!first) first = b;
            }
            if (Button* below = shown(*child)) return below;
        }
        return nullptr;
    };
    Button* b = shown(object);
    return b ? b : first;
}

}  // namespace

// ---------------------------------------------------------------- points

Vec2 Console::ScreenPoint(const Token& x, const Token& y) const {
    const Vec3 w{static_cast<float>(NumberArg(x, "x")), static_cast<float>(NumberArg(y, "y")), 0};
    return world_.camera.WorldToScreen(w);
}

Vec2 Console::ScreenPointOf(const Token& classRef) const {
    const ClassRef cls = ParseClassRef(classRef.text);
    return world_.camera.WorldToScreen(Instance(world_, cls).gameObject().WorldPosition());
}

// ---------------------------------------------------------------- touches and clicks

void Console::TouchFrame(TouchPhase phase, Vec2 screen) {
    if (Quitting()) return;
    // The world clears the frame's input when the frame ends, so it is written just before.
    world_.input.touchCount = 1;
    world_.input.touch.phase = phase;
    world_.input.touch.position = screen;
    RunFrame();
}

// A touch that begins in one frame and ends in the next; the controls see it as the window's
// do: pressed before the first frame, released before the second.
void Console::TapAt(Vec2 screen) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    if (Quitting()) return;
    pointer_.Press(world_, screen);
    TouchFrame(TouchPhase::Began, screen);
    if (Quitting()) return;
    pointer_.Up(world_, screen);
    TouchFrame(TouchPhase::Ended, screen);
}

// A mouse press and release within one frame, as a quick click comes to the window.
void Console::ClickAt(Vec2 screen) {
    if (Quitting()) return;
    pointer_.Press(world_, screen);
    pointer_.Up(world_, screen);
    if (Quitting()) return;
    world_.input.mouseDown[0] = true;
    world_.input.mouseHeld[0] = true;
    world_.input.mousePosition = screen;
    RunFrame();
    world_.input.mouseHeld[0] = false;
}

void Console::Back(const Args&) {
    if (Quitting()) return;
    world_.input.backDown = true;  // cleared by the world when the frame ends
    RunFrame();
}

void Console::Key(const Args& a) {
    constexpr std::string_view kCtrl = "ctrl+";
    std::string_view name = a[0].text;
    const bool ctrl = name.starts_with(kCtrl);
    if (ctrl) name.remove_prefix(kCtrl.size());
    if (name.empty()) throw ScriptError("key '" + a[0].text + "' names no key");
    for (const char c : name)
        if (std::isupper(static_cast<unsigned char>(c)) || std::isspace(static_cast<unsigned char>(c)))
            throw ScriptError("key '" + a[0].text + "': key names are lowercase, without blanks");
    if (Quitting()) return;
    world_.input.keysDown.push_back({std::string(name), ctrl});  // cleared when the frame ends
    RunFrame();
}

void Console::Tap(const Args& a) {
    TapAt(ScreenPoint(a[0], a[1]));
}

void Console::TouchBegin(const Args& a) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    touchAt_ = ScreenPoint(a[0], a[1]);
    touchDown_ = true;
    if (Quitting()) return;
    pointer_.Press(world_, touchAt_);
    TouchFrame(TouchPhase::Began, touchAt_);
}

void Console::TouchMove(const Args& a) {
    if (!touchDown_) throw ScriptError("no touch is down: begin one with touch X Y");
    touchAt_ = ScreenPoint(a[0], a[1]);
    if (Quitting()) return;
    pointer_.Move(world_, touchAt_, false);
    TouchFrame(TouchPhase::Moved, touchAt_);
}

void Console::TouchRelease(const Args&) {
    if (!touchDown_) throw ScriptError("no touch is down: begin one with touch X Y");
    touchDown_ = false;
    if (Quitting()) return;
    pointer_.Up(world_, touchAt_);
    TouchFrame(TouchPhase::Ended, touchAt_);
}

void Console::Click(const Args& a) {
    ClickAt(ScreenPoint(a[0], a[1]));
}

void Console::TapOn(const Args& a) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    TapAt(ScreenPointOf(a[0]));
}

void Console::ClickOn(const Args& a) {
    ClickAt(ScreenPointOf(a[0]));
}

// ---------------------------------------------------------------- buttons by name

void Console::PressButton(Button& button) {
    // A player cannot press a hidden, switched-off or covered button: the line fails, and
    // nothing is clicked.
    const PressCheck check = CheckPress(world_, button);
    if (!check.Reachable()) {
        failure_ = check.Describe();
        return;
    }
    button.Click();
}

void Console::Press(const Args& a) {
    GameObject* o = world_.Find(a[0].text);
    if (!o) throw ScriptError("no object at path '" + a[0].text + "'");
    Button* b = o->Get<Button>();
    if (!b) throw ScriptError("object '" + a[0].text + "' has no Button");
    PressButton(*b);
}

void Console::PressIn(const Args& a) {
    const Place p = Resolve(world_, a[0].text);
    if (!p.object)
        throw ScriptError(a[0].text + (p.kind == "object" || p.kind.starts_with("component")
                                           ? " refers to no object"
                                           : " is a " + p.kind + ", not an object"));
    Button* b = ButtonOnOrBelow(*p.object);
    if (!b) throw ScriptError("no Button on or below '" + p.object->Path() + "'");
    PressButton(*b);
}

void Console::Where(const Args& a) {
    GameObject* o = world_.Find(a[0].text);
    if (!o) throw ScriptError("no object at path '" + a[0].text + "'");
    const Button* b = o->Get<Button>();
    if (!b) throw ScriptError("object '" + a[0].text + "' has no Button");
    const PressCheck check = CheckPress(world_, *b);
    if (!check.Reachable()) failure_ = check.Describe();
    out_ << check.centre.x << ' ' << check.centre.y << '\n';
}

void Console::Buttons(const Args&) {
    using Outcome = PressCheck::Outcome;
    for (Component* c : LiveInstances(world_, Button::StaticType())) {
        const Button& b = static_cast<const Button&>(*c);
        out_ << b.gameObject().Path() << ":";
        if (b.onClick.empty()) out_ << " (no bindings)";
        for (size_t i = 0; i < b.onClick.size(); ++i) out_ << (i ? ", " : " ") << b.onClick[i];
        const PressCheck check = CheckPress(world_, b);
        if (check.outcome == Outcome::Hidden) out_ << " [hidden]";
        if (!b.interactable) out_ << " [not interactable]";
        if (check.outcome == Outcome::Covered) out_ << " [covered by '" << check.cover->Path() << "']";
        if (check.outcome == Outcome::NoArea) out_ << " [no area]";
        out_ << "\n";
    }
}

}  // namespace hf
