#include "engine/scene/Schema.h"
#include "game/factory/GameController.h"

namespace hf {

// The component types of this subsystem.
void RegisterFactoryTypes(TypeRegistry& registry) {
    registry.Add(GameController::StaticType());
}

}  // namespace hf
