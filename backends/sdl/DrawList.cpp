/*
 * Picks the world's objects that are active and not about to be destroyed, and puts them in
 * drawing order: scene objects as one flat sorted list, interface objects by a walk down the
 * hierarchy. The lists hold plain pointers that own nothing, so they must not outlive the objects.
 */
#include "backends/sdl/DrawList.h"

#include <algorithm>

namespace hf::sdl {
namespace {

template <class List>
std::vector<const GameObject*> ByOrder(const List& objects) {
    std::vector<const GameObject*> sorted(objects.begin(), objects.end());
    // Must be stable: objects with equal `order` keep the sequence they came in.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const GameObject* a, const GameObject* b) { return a->order < b->order; });
    return sorted;
}

// Stops before the children, so a hidden parent hides its whole branch. An object without `ui` is
// left out itself, but its children are still visited.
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

}  // namespace hf::sdl
