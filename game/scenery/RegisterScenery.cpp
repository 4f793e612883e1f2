#include "engine/scene/Schema.h"
#include "game/scenery/Scenery.h"

namespace hf {

// The component types of this subsystem.
void RegisterSceneryTypes(TypeRegistry& registry) {
    SceneryDriftFamily::Register(registry);
    ScenerySpawnerFamily::Register(registry);
}

}  // namespace hf
