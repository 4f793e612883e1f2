#pragma once
// Removes a floating text or floating-points marker half a second after it appears.
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

namespace hf {

class FloatingTextHandler : public Component {
    HF_COMPONENT(FloatingTextHandler)
public:
    void Start() override;
};

}  // namespace hf
