#pragma once

namespace hf {
class TypeRegistry;
// Adds the engine's own component types (controls, audio, colliders) to the registry.
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace hf
