#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {
namespace {

bool ByOrder(const GameObject* a, const GameObject* b) {
    return a->order < b->order;
}

}  // namespace

std::vector<const GameObject*> WorldDrawList(const World& world) {
    std::vector<const GameObject*> shown;
    for (const auto& object : world.Objects())
        if (object && !object->ui && object->ActiveInHierarchy() && !object->DestroyPending())
            shown.push_back(object.get());
    if (!std::is_sorted(shown.begin(), shown.end(), ByOrder)) std::stable_sort(shown.begin(), shown.end(), ByOrder);
    return shown;
}

const std::vector<const GameObject*>& InterfaceDrawList(const World& world) {
    return world.interfaceList.Get(world);
}

const std::vector<const GameObject*>& InterfaceList::Get(const World& world) {
    if (!Current(world)) Build(world);
    return list_;
}

bool InterfaceList::Current(const World& world) const {
    // The revision first: while it stands, every object seen is still there.
    if (!built_ || revision_ != world.HierarchyRevision()) return false;
    for (const Seen& s : seen_)
        if (s.object->order != s.order || s.object->ui != s.ui) return false;
    return true;
}

void InterfaceList::Build(const World& world) {
    list_.clear();
    seen_.clear();
    scratch_.clear();
    // The roots, in creation order; the objects themselves are left as they are.
    std::vector<const GameObject*>& roots = scratch_;
    for (const auto& o : world.Objects())
        if (o && !o->Parent()) roots.push_back(o.get());
    const size_t count = roots.size();
    if (!std::is_sorted(roots.begin(), roots.end(), ByOrder)) std::stable_sort(roots.begin(), roots.end(), ByOrder);
    for (size_t i = 0; i < count; ++i) Add(*scratch_[i]);  // by index: Add may grow scratch_
    built_ = true;
    revision_ = world.HierarchyRevision();
}

void InterfaceList::Add(const GameObject& object) {
    if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
    seen_.push_back({&object, object.order, object.ui});
    if (object.ui) list_.push_back(&object);
    const std::vector<GameObject*>& children = object.Children();
    if (std::is_sorted(children.begin(), children.end(), ByOrder)) {
        for (const GameObject* child : children) Add(*child);
        return;
    }
    const size_t from = scratch_.size();
    scratch_.insert(scratch_.end(), children.begin(), children.end());
    std::stable_sort(scratch_.begin() + static_cast<std::ptrdiff_t>(from), scratch_.end(), ByOrder);
    const size_t to = scratch_.size();
    for (size_t i = from; i < to; ++i) Add(*scratch_[i]);
    scratch_.resize(from);
}

// A text label grows from its own anchor, so a left-aligned figure that pulses stays on the
// screen; everything else grows about its centre.
Rect ScaledRect(const GameObject& object) {
    const Rect r = object.ScreenRect();
    const float w = r.w * std::abs(object.scale.x), h = r.h * std::abs(object.scale.y);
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
