#include "game/common/Drifter.h"

#include "engine/world/World.h"

namespace hf {

void DriftingComponent::Finish() {
    GameObject& self = gameObject();
    const Vec3 where = self.WorldPosition();
    if (self.DestroyPending()) return;
    Arrive(where);
    world().Destroy(self);
}

}  // namespace hf
