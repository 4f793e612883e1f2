#include "engine/scene/Schema.h"

namespace hf {
void RegisterFloatingTextTypes(TypeRegistry&) {}
}  // namespace hf
