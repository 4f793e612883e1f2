#pragma once
// The properties an address can read on a scene object: shown flags, world position, scale,
// mirroring, tag, animation flags, and the state of the pictures, controls and sound it carries.
#include <string_view>

#include "backends/headless/Address.h"

namespace hf {

class GameObject;

bool IsObjectProperty(std::string_view name);
// `flag` is the animation flag's name for "anim", unused otherwise.
Place ObjectProperty(GameObject& object, std::string_view name, std::string_view flag);

}  // namespace hf
