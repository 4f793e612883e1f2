#include "engine/scene/Schema.h"

namespace hf {

// The component types of this subsystem.
void RegisterPanelsTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace hf
