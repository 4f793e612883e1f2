#include "engine/scene/Schema.h"
#include "game/frontend/MainController.h"

namespace hf {

// The component types of this subsystem.
void RegisterFrontendTypes(TypeRegistry& registry) {
    registry.Add(MainController::StaticType());
}

}  // namespace hf
