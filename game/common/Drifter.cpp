/*
 * Ends a drift, calling Arrive before Destroy so the object arrives not yet marked for removal.
 */
#include "game/common/Drifter.h"

#include "engine/world/World.h"

namespace hf {

void DriftingComponent::Finish(Vec3 where) {
    GameObject& self = gameObject();
    if (self.DestroyPending()) return;
    Arrive(where);
    world().Destroy(self);
}

}  // namespace hf
