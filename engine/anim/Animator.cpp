/*
 * Keeps an object's named flags in a map whose lookups take a string_view directly, so a
 * std::string is built only when a flag is first set.
 */
#include "engine/anim/Animator.h"

namespace hf {

const TypeInfo& Animator::StaticType() {
    static const TypeInfo t = TypeBuilder<Animator>("Animator").Build();
    return t;
}

void Animator::SetBool(std::string_view flag, bool on) {
    const auto it = flags_.find(flag);
    if (it != flags_.end())
        it->second = on;
    else
        flags_.emplace(std::string(flag), on);
}

bool Animator::GetBool(std::string_view flag) const {
    const auto it = flags_.find(flag);
    return it != flags_.end() && it->second;
}

}  // namespace hf
