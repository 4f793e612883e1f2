/*
 * Finds the control under a point and turns presses, moves and releases into button clicks and
 * slider values. ObjectAt searches the interface draw list, ControlAt climbs from its result to a
 * control, and Press, Move, Up and CheckPress go through ControlAt. From Press to Up the held
 * control is kept in a handle, which is checked for null before use.
 */
#include "engine/ui/Pointer.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/world/World.h"

namespace hf {
namespace {

bool CatchesPointer(const GameObject& o) {
    auto active = [](const Component* c) { return c && c->IsActive(); };
    return active(o.Get<Image>()) || active(o.Get<Button>()) || active(o.Get<Slider>()) || !o.picture.empty();
}

// A slider is also caught around its track, as far as its knob reaches.
Rect HitRect(const GameObject& o) {
    Rect r = ScaledRect(o);
    if (const Slider* s = o.Get<Slider>(); s && s->IsActive()) {
        // A track of 200 by 10 has a knob of 16, so it is caught 8 further out on each side: 216
        // by 26.
        const float k = SliderGeometry::Of(r).knobSize / 2;
        r = {r.x - k, r.y - k, r.w + 2 * k, r.h + 2 * k};
    }
    return r;
}

}  // namespace

const GameObject* ObjectAt(const World& world, Vec2 p) {
    const std::vector<const GameObject*>& list = InterfaceDrawList(world);
    // Walked backwards, because what is drawn last lies on top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (CatchesPointer(**it) && HitRect(**it).Contains(p.x, p.y)) return *it;
        // Tested without the rectangle, so a modal panel ends the search wherever the point is and
        // nothing drawn before it is reached.
        if ((*it)->modal) return *it;
    }
    return nullptr;
}

Component* ControlAt(const World& world, Vec2 p) {
    for (const GameObject* up = ObjectAt(world, p); up && up->ui; up = up->Parent()) {
        // The nearest active control decides: one that is not interactable gives null, and the
        // climb does not go on to a control further up.
        if (Slider* s = up->Get<Slider>(); s && s->IsActive()) return s->interactable ? s : nullptr;
        if (Button* b = up->Get<Button>(); b && b->IsActive()) return b->interactable ? b : nullptr;
    }
    return nullptr;
}

PressCheck CheckPress(const World& world, const Button& button) {
    using Outcome = PressCheck::Outcome;
    PressCheck check;
    check.outcome = !button.IsActive()     ? Outcome::Hidden
                    : !button.interactable ? Outcome::NotInteractable
                                           : Outcome::Reachable;
    if (!check.Reachable()) return check;
    const GameObject& o = button.gameObject();
    if (!o.ui) return check;
    const Rect r = ScaledRect(o);
    check.centre = {r.x + r.w / 2, r.y + r.h / 2};
    if (ControlAt(world, check.centre) == &button) return check;
    // The cover need not be a control; null means that nothing catches the centre.
    check.cover = ObjectAt(world, check.centre);
    check.outcome = check.cover ? Outcome::Covered : Outcome::NoArea;
    return check;
}

std::string PressCheck::Describe() const {
    char at[64];
    std::snprintf(at, sizeof at, " at its centre (%g, %g)", centre.x, centre.y);
    switch (outcome) {
        case Outcome::Reachable:
            return "the button can be pressed";
        case Outcome::Hidden:
            return "the button is hidden";
        case Outcome::NotInteractable:
            return "the button is not interactable";
        case Outcome::Covered:
            return "the button is covered by '" + cover->Path() + "'" + at;
        case Outcome::NoArea:
            break;
    }
    return std::string("the button has no area on the screen") + at;
}

void Pointer::Press(World& world, Vec2 p) {
    Component* target = ControlAt(world, p);
    if (auto* slider = dynamic_cast<Slider*>(target)) {
        dragging_ = slider;
        Drag(*slider, p);
    } else if (auto* button = dynamic_cast<Button*>(target)) {
        pressed_ = button;
        button->pressed = true;
    }
}

void Pointer::Move(World& world, Vec2 p, bool hover) {
    // While a slider is held, moves go to it alone, wherever the pointer is, and hovering stays as
    // it was.
    if (Slider* s = dragging_.Get()) {
        Drag(*s, p);
        return;
    }
    Button* over = dynamic_cast<Button*>(ControlAt(world, p));
    // A pressed button looks pressed only while the pointer is still on it.
    if (Button* b = pressed_.Get()) b->pressed = over == b;
    if (hover) Hover(over);
}

void Pointer::Up(World& world, Vec2 p) {
    dragging_.Reset();
    Button* b = pressed_.Get();
    // Let go before Click, so whatever the click sets off finds no button held.
    pressed_.Reset();
    if (!b) return;
    b->pressed = false;
    if (ControlAt(world, p) == b) b->Click();
}

void Pointer::Release() {
    if (Button* b = pressed_.Get()) b->pressed = false;
    Hover(nullptr);
    pressed_.Reset();
    dragging_.Reset();
}

void Pointer::Follow(const World& world) {
    // A count, unlike a name, also shows that the same scene was loaded again.
    if (world.SceneLoads() == sceneLoads_) return;
    sceneLoads_ = world.SceneLoads();
    Release();
}

void Pointer::Hover(Button* button) {
    if (hovered_.Get() == button) return;
    if (Button* old = hovered_.Get()) old->hovered = false;
    hovered_ = button;
    if (button) button->hovered = true;
}

void Pointer::Drag(Slider& slider, Vec2 p) {
    const Rect r = ScaledRect(slider.gameObject());
    // On a track from 100 to 300 a point at 150 gives 0.25, which sets 10 in a range of 0 to 40.
    // Points past the ends are clamped, and a track without width gives the minimum instead of a
    // division by zero.
    const float n = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    slider.SetValue(slider.minValue + n * (slider.maxValue - slider.minValue));
}

}  // namespace hf
