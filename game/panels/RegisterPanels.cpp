#include "engine/scene/Schema.h"

namespace hf {

void RegisterPriceTags(TypeRegistry& registry);

// The component types of this subsystem.
void RegisterPanelsTypes(TypeRegistry& registry) {
    RegisterPriceTags(registry);
}

}  // namespace hf
