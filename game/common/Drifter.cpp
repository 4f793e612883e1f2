#include "game/common/Drifter.h"

#include "engine/world/World.h"

namespace hf {

void DriftingComponent::Drift(DriftHeading heading, float dt, float end) {
    GameObject& self = gameObject();
    const float step = heading.sign * _speed * dt;
    if (heading.axis == DriftAxis::X)
        self.Translate(step, 0);
    else
        self.Translate(0, step);
    const Vec3 here = self.WorldPosition();
    const float at = heading.axis == DriftAxis::X ? here.x : here.y;
    const bool past = heading.sign < 0 ? at < end : at > end;
    if (!past || self.DestroyPending()) return;
    Arrive(here);
    world().Destroy(self);
}

}  // namespace hf
