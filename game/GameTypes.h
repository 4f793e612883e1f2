#pragma once

namespace hf {
class TypeRegistry;
// Adds every component type of the game to the registry (one function per subsystem).
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace hf
