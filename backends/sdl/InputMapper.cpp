#include "backends/sdl/InputMapper.h"

#include <algorithm>

#include "backends/sdl/DrawList.h"
#include "backends/sdl/SceneRenderer.h"
#include "backends/sdl/Screen.h"

namespace hf::sdl {
namespace {

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
    return {f.x * static_cast<float>(kLogicalWidth), f.y * static_cast<float>(kLogicalHeight)};
}

// Objects that show something catch the pointer, so a popup covers the buttons behind it;
// text labels let it through to what is under them.
bool CatchesPointer(const GameObject& o) {
    auto active = [](const Component* c) { return c && c->IsActive(); };
    return active(o.Get<Image>()) || active(o.Get<Button>()) || active(o.Get<Slider>()) || !o.picture.empty();
}

Rect HitRect(const GameObject& o) {
    Rect r = ScaledRect(o);
    if (const Slider* s = o.Get<Slider>(); s && s->IsActive()) {
        const float k = SliderGeometry::Of(r).knobSize / 2;
        r = {r.x - k, r.y - k, r.w + 2 * k, r.h + 2 * k};
    }
    return r;
}

}  // namespace

Component* InputMapper::ControlAt(const World& world, Vec2 p) {
    const std::vector<const GameObject*> list = InterfaceDrawList(world);
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const GameObject& o = **it;
        if (!CatchesPointer(o) || !HitRect(o).Contains(p.x, p.y)) continue;
        // A picture on a button (its label, its icon) presses the button.
        for (const GameObject* up = &o; up && up->ui; up = up->Parent()) {
            if (Slider* s = up->Get<Slider>(); s && s->IsActive()) return s->interactable ? s : nullptr;
            if (Button* b = up->Get<Button>(); b && b->IsActive()) return b->interactable ? b : nullptr;
        }
        return nullptr;
    }
    return nullptr;
}

void InputMapper::BeginFrame(World& world) {
    touchBeganThisFrame_ = false;
    if (touchEndPending_) {
        touchEndPending_ = false;
        world.input.touchCount = 1;
        world.input.touch = {TouchPhase::Ended, touchEndAt_};
    }
}

void InputMapper::OnEvent(const SDL_Event& e, World& world) {
    Input& in = world.input;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            in.mousePosition = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            Move(world, in.mousePosition, true);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int i = ButtonIndex(e.button.button);
            in.mousePosition = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            if (i < 0) return;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down) in.mouseDown[i] = true;
            in.mouseHeld[i] = down;
            if (i == 0) down ? Press(world, in.mousePosition) : Up(world, in.mousePosition);
            return;
        }
        case SDL_FINGERDOWN:
            if (fingerDown_ || e.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return;  // only the first finger counts
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            touchBeganThisFrame_ = true;
            touchEndPending_ = false;
            in.touchCount = 1;
            in.touch = {TouchPhase::Began, FingerPoint(e.tfinger)};
            Press(world, in.touch.position);
            return;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            in.touch.position = FingerPoint(e.tfinger);
            if (!touchBeganThisFrame_) in.touch.phase = TouchPhase::Moved;
            Move(world, in.touch.position, false);
            return;
        case SDL_FINGERUP:
            if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
            fingerDown_ = false;
            if (touchBeganThisFrame_) {
                touchEndPending_ = true;
                touchEndAt_ = FingerPoint(e.tfinger);
            } else {
                in.touch = {TouchPhase::Ended, FingerPoint(e.tfinger)};
            }
            Up(world, FingerPoint(e.tfinger));
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) Hover(nullptr);
            return;
        default:
            return;
    }
}

void InputMapper::Release() {
    if (Button* b = pressed_.Get()) b->pressed = false;
    Hover(nullptr);
    pressed_.Reset();
    dragging_.Reset();
}

void InputMapper::Press(World& world, Vec2 p) {
    Component* target = ControlAt(world, p);
    if (auto* slider = dynamic_cast<Slider*>(target)) {
        dragging_ = slider;
        Drag(*slider, p);
    } else if (auto* button = dynamic_cast<Button*>(target)) {
        pressed_ = button;
        button->pressed = true;
    }
}

void InputMapper::Move(World& world, Vec2 p, bool hover) {
    if (Slider* s = dragging_.Get()) {
        Drag(*s, p);
        return;
    }
    Button* over = dynamic_cast<Button*>(ControlAt(world, p));
    // A pressed button looks pressed only while the pointer is still on it.
    if (Button* b = pressed_.Get()) b->pressed = over == b;
    if (hover) Hover(over);
}

void InputMapper::Up(World& world, Vec2 p) {
    dragging_.Reset();
    Button* b = pressed_.Get();
    pressed_.Reset();
    if (!b) return;
    b->pressed = false;
    if (ControlAt(world, p) == b) b->Click();
}

void InputMapper::Hover(Button* button) {
    if (hovered_.Get() == button) return;
    if (Button* old = hovered_.Get()) old->hovered = false;
    hovered_ = button;
    if (button) button->hovered = true;
}

void InputMapper::Drag(Slider& slider, Vec2 p) {
    const Rect r = ScaledRect(slider.gameObject());
    const float n = r.w > 0 ? std::clamp((p.x - r.x) / r.w, 0.0f, 1.0f) : 0;
    slider.SetValue(slider.minValue + n * (slider.maxValue - slider.minValue));
}

}  // namespace hf::sdl
