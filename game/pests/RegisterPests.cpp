/*
 * Adds the spawner, the waypoint walker and the two look components to the registry one by one,
 * and the tap targets together through their family.
 */
#include "engine/scene/Schema.h"
#include "game/pests/MonsterSpawnerControl.h"
#include "game/pests/SnailLooks.h"
#include "game/pests/SnailWaypoint.h"
#include "game/pests/TapTarget.h"

namespace hf {

// The component types of the pests.
void RegisterPestsTypes(TypeRegistry& registry) {
    registry.Add(MonsterSpawnerControl::StaticType());
    registry.Add(SnailWaypoint::StaticType());
    registry.Add(SnailFlip::StaticType());
    registry.Add(SnailEat::StaticType());
    TapTargetFamily::Register(registry);
}

}  // namespace hf
