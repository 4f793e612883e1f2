/*
 * Serves the less frequent steps of a drift: the coordinate of an object below a parent, and the
 * arrival.
 */
#include "game/common/Drifter.h"

#include "engine/world/World.h"

namespace hf {

float DriftingComponent::WorldAlong(const GameObject& self, DriftAxis axis) {
    return axis == DriftAxis::X ? self.WorldX() : self.WorldY();
}

void DriftingComponent::Finish() {
    GameObject& self = gameObject();
    const Vec3 where = self.WorldPosition();
    if (self.DestroyPending()) return;
    // Arrive runs before Destroy, while the object still exists.
    Arrive(where);
    world().Destroy(self);
}

}  // namespace hf
