#include "engine/scene/Schema.h"
#include "game/progression/ResearchAnimation.h"

namespace hf {

// The component types of this subsystem.
void RegisterProgressionTypes(TypeRegistry& registry) {
    ResearchAnimationFamily::Register(registry);
}

}  // namespace hf
