#include "engine/scene/Schema.h"
#include "game/state/GameController.h"

namespace hf {

// The component types of this subsystem.
void RegisterStateTypes(TypeRegistry& registry) {
    registry.Add(GameController::StaticType());
}

}  // namespace hf
