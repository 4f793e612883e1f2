/*
 * Decides which objects are drawn and in what order, and the rectangle an interface object fills.
 * The world's list is collected afresh on each call, while the interface's is cached: Get asks
 * Current whether the last list still holds and otherwise has Build walk the hierarchy through the
 * recursive Add. Add records both what is drawn and what that result depends on, for the next
 * Current to check.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {
namespace {

// Strict, so objects of equal order compare as equal and a stable sort leaves them in creation
// order.
bool ByOrder(const GameObject* a, const GameObject* b) {
    return a->order < b->order;
}

}  // namespace

std::vector<const GameObject*> WorldDrawList(const World& world) {
    std::vector<const GameObject*> shown;
    for (const auto& object : world.Objects())
        if (object && !object->ui && object->ActiveInHierarchy() && !object->DestroyPending())
            shown.push_back(object.get());
    if (!std::is_sorted(shown.begin(), shown.end(), ByOrder))
        std::stable_sort(shown.begin(), shown.end(), ByOrder);
    return shown;
}

const std::vector<const GameObject*>& InterfaceDrawList(const World& world) {
    return world.interfaceList.Get(world);
}

bool TouchesInterface(const GameObject& object) {
    for (const GameObject* up = &object; up; up = up->Parent())
        if (up->ui) return true;
    const auto holds = [](const auto& self, const GameObject& o) -> bool {
        for (const GameObject* child : o.Children())
            if (child->ui || self(self, *child)) return true;
        return false;
    };
    return holds(holds, object);
}

const std::vector<const GameObject*>& InterfaceList::Get(const World& world) {
    if (!Current(world)) Build(world);
    return list_;
}

bool InterfaceList::Current(const World& world) const {
    if (!built_ || revision_ != world.InterfaceRevision()) return false;
    // The handle yields null once its object is gone; order and ui are compared with the values
    // noted during the build, and one difference is enough for a rebuild.
    for (const Seen& s : seen_) {
        const GameObject* o = s.object.Get();
        if (!o || o->order != s.order || o->ui != s.ui) return false;
    }
    return true;
}

void InterfaceList::Build(const World& world) {
    list_.clear();
    seen_.clear();
    scratch_.clear();
    // The roots, in creation order; the objects themselves are left as they are.
    for (const auto& o : world.Objects())
        if (o && !o->Parent()) scratch_.push_back(o.get());
    const size_t count = scratch_.size();
    if (!std::is_sorted(scratch_.begin(), scratch_.end(), ByOrder))
        std::stable_sort(scratch_.begin(), scratch_.end(), ByOrder);
    for (size_t i = 0; i < count; ++i) Add(*scratch_[i], false);  // by index: Add grows scratch_
    built_ = true;
    revision_ = world.InterfaceRevision();
}

void InterfaceList::Add(const GameObject& object, bool belowInterface) {
    if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
    // Taken before the object itself is added, so a larger size at the end means that it or
    // something below it was listed.
    const size_t listed = list_.size();
    if (object.ui) list_.push_back(&object);
    belowInterface = belowInterface || object.ui;
    const std::vector<GameObject*>& children = object.Children();
    if (std::is_sorted(children.begin(), children.end(), ByOrder)) {
        for (const GameObject* child : children) Add(*child, belowInterface);
    } else {
        // With three roots in scratch_, two children take places 3 and 4; deeper calls append from
        // 5 and cut back to 5, and the resize leaves the three roots again.
        const size_t from = scratch_.size();
        scratch_.insert(scratch_.end(), children.begin(), children.end());
        std::stable_sort(scratch_.begin() + static_cast<std::ptrdiff_t>(from), scratch_.end(), ByOrder);
        const size_t to = scratch_.size();
        for (size_t i = from; i < to; ++i) Add(*scratch_[i], belowInterface);
        scratch_.resize(from);
    }
    // Kept when it is on or below the interface, or above something listed.
    if (belowInterface || list_.size() > listed)
        seen_.push_back({Handle<GameObject>(const_cast<GameObject*>(&object)), object.order, object.ui});
}

// A text label grows from its own anchor, so a left-aligned figure that pulses stays on the
// screen; everything else grows about its centre.
Rect ScaledRect(const GameObject& object) {
    const Rect r = object.ScreenRect();
    const float w = r.w * std::abs(object.scale.x), h = r.h * std::abs(object.scale.y);
    // A rectangle at x 20, 100 wide with scale 1.5, becomes 150 wide and starts at -5;
    // left-aligned text stays at 20, and right-aligned text starts at -30 to keep its right edge
    // at 120.
    float x = r.x + (r.w - w) / 2;
    if (const Text* text = object.Get<Text>()) {
        if (text->align == "left")
            x = r.x;
        else if (text->align == "right")
            x = r.x + r.w - w;
    }
    return {x, r.y + (r.h - h) / 2, w, h};
}

}  // namespace hf
