#include "engine/scene/Schema.h"

namespace hf {

// The component types of this subsystem.
void RegisterFloorTypes(TypeRegistry& registry) { (void)registry; }

}  // namespace hf
