#pragma once
// Where things are on the logical screen, shared by the drawing and by the pointer: the order
// things are drawn in (the pointer hits the topmost first), interface rectangles as drawn, and
// the reach of a slider's knob.
#include <vector>

#include "engine/core/Math.h"

namespace hf {

class GameObject;
class World;

// Shown scene objects (not interface objects), by `order`, then creation order.
std::vector<const GameObject*> WorldDrawList(const World& world);
// Shown interface objects in hierarchy order: a parent before its children, siblings by
// `order`, then creation order. Drawn after the world, each on top of those before it.
std::vector<const GameObject*> InterfaceDrawList(const World& world);

// An interface object's rectangle scaled about its centre by the object's scale.
Rect ScaledRect(const GameObject& object);

// The knob's size and the slider's reach.
struct SliderGeometry {
    Rect track;
    float knobSize = 0;
    float KnobX(float normalized) const { return track.x + track.w * normalized; }
    static SliderGeometry Of(const Rect& rect) { return {rect, rect.h * 1.6f}; }
};

}  // namespace hf
