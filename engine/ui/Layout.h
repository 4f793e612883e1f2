#pragma once
// Where things are on the logical screen, shared by the drawing and by the pointer: the order
// things are drawn in (the pointer hits the topmost first), interface rectangles as drawn, and
// the reach of a slider's knob.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace hf {

class GameObject;
class World;

// Shown scene objects (not interface objects), by `order`, then creation order.
std::vector<const GameObject*> WorldDrawList(const World& world);
// Shown interface objects in hierarchy order: a parent before its children, siblings by
// `order`, then creation order. Drawn after the world, each on top of those before it. Kept
// by the world until its hierarchy changes; valid until the next call.
const std::vector<const GameObject*>& InterfaceDrawList(const World& world);

// Whether an object is on the interface, below an interface object or above one: what happens
// to it may change what the interface shows.
bool TouchesInterface(const GameObject& object);

// The interface's draw list as last built, and what it was built from: it is built again when
// the world's interface revision has moved since, or an object it depends on has gone or has
// another `order` or `ui`. Objects made from files and shown are seen at once; an object made
// by hand is seen with the `ui` it has when its world next changes.
class InterfaceList {
public:
    const std::vector<const GameObject*>& Get(const World& world);

private:
    bool Current(const World& world) const;
    void Build(const World& world);
    // The object and what is shown below it; children out of order are sorted on the side,
    // at the end of `scratch_`.
    void Add(const GameObject& object, bool belowInterface);

    bool built_ = false;
    uint64_t revision_ = 0;
    std::vector<const GameObject*> list_;
    struct Seen {
        Handle<GameObject> object;
        int order;
        bool ui;
    };
    // The objects the list depends on: those on or below the interface, and those above a
    // listed one. What the build went through beside them adds nothing to the list.
    std::vector<Seen> seen_;
    std::vector<const GameObject*> scratch_;
};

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
