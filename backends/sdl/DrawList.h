#pragma once
// The order things are drawn in, shared by the drawing and by the pointer (which hits the
// topmost control first).
#include <vector>

#include "engine/world/World.h"

namespace hf::sdl {

// Shown scene objects (not interface objects), by `order`, then creation order.
std::vector<const GameObject*> WorldDrawList(const World& world);
// Shown interface objects in hierarchy order: a parent before its children, siblings by
// `order`, then creation order. Drawn after the world, each on top of those before it.
std::vector<const GameObject*> InterfaceDrawList(const World& world);

}  // namespace hf::sdl
