#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Controls.h"
#include "engine/world/World.h"

namespace hf {
namespace {

template <class List>
std::vector<const GameObject*> ByOrder(const List& objects) {
    std::vector<const GameObject*> sorted(objects.begin(), objects.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GameObject* a, const GameObject* b) { return a->order < b->order; });
    return sorted;
}

void AddInterface(const GameObject& object, std::vector<const GameObject*>& out) {
    if (!object.ActiveInHierarchy() || object.DestroyPending()) return;
    if (object.ui) out.push_back(&object);
    for (const GameObject* child : ByOrder(object.Children())) AddInterface(*child, out);
}

}  // namespace

std::vector<const GameObject*> WorldDrawList(const World& world) {
    std::vector<const GameObject*> shown;
    for (const auto& object : world.Objects())
        if (object && !object->ui && object->ActiveInHierarchy() && !object->DestroyPending())
            shown.push_back(object.get());
    return ByOrder(shown);
}

std::vector<const GameObject*> InterfaceDrawList(const World& world) {
    std::vector<const GameObject*> out;
    const std::vector<GameObject*> roots = world.Roots();
    for (const GameObject* root : ByOrder(roots)) AddInterface(*root, out);
    return out;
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
