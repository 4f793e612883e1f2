#include "engine/scene/Schema.h"
#include "game/state/GameController.h"

namespace hf {

void RegisterLevelRewardTypes(TypeRegistry& registry);

// The component types of this subsystem.
void RegisterStateTypes(TypeRegistry& registry) {
    registry.Add(GameController::StaticType());
    RegisterLevelRewardTypes(registry);
}

}  // namespace hf
