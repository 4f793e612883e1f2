#include "engine/scene/Schema.h"

namespace hf {

// The component types of this subsystem.
void RegisterProgressionTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace hf
