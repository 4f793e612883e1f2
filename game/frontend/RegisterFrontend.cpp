#include "engine/scene/Schema.h"

namespace hf {

// The component types of this subsystem.
void RegisterFrontendTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace hf
