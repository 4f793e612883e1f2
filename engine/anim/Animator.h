#pragma once
// An object's animation controller: named boolean flags that the drawing of the object reads
// (a working staff member, a busy computer). Flags never set read as false.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

namespace hf {

class Animator : public Component {
    HF_COMPONENT(Animator)
public:
    void SetBool(std::string_view flag, bool on);
    bool GetBool(std::string_view flag) const;

private:
    std::map<std::string, bool, std::less<>> flags_;
};

}  // namespace hf
