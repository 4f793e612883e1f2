#pragma once
// Removes a floating text or floating-points marker half a second after it appears. A marker
// that would land on one still shown (products paying at the belt's end one after another,
// pests tapped on one spot) is lifted above it, so the figures stay readable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

class FloatingTextHandler : public Component {
    HF_COMPONENT(FloatingTextHandler)
public:
    void Start() override;
    void OnDestroy() override;

private:
    bool Overlaps(Vec3 at, const FloatingTextHandler& other) const;  // this marker placed at `at`
    static inline std::vector<FloatingTextHandler*> shown_;  // the markers started and not yet removed
};

}  // namespace hf
