#include "engine/scene/Schema.h"

namespace hf {
void RegisterSoundTypes(TypeRegistry&) {}
}  // namespace hf
