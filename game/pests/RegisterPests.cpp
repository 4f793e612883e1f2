#include "engine/scene/Schema.h"

namespace hf {

// The component types of this subsystem.
void RegisterPestsTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace hf
