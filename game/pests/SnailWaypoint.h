#pragma once
// The waypoint walker: takes its pest from waypoint 0 along the chain of scene positions and
// then leaves it standing at the last one. The index of the waypoint being walked to is
// class-wide: every walker that starts resets it, and a waypoint reached by one walker moves
// the target of all (with one pest at a time there is one walker).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Schema.h"
#include "game/pests/PestTables.h"
#include "game/pests/WaypointList.h"

namespace hf {

class SnailWaypoint : public Component {
    HF_COMPONENT(SnailWaypoint)
public:
    WaypointList waypoints;  // only their positions count, read afresh every frame
    float moveSpeed = kDefaultWalkSpeed;
    static inline int32_t waypointIndex = 0;

    void Start() override;
    void Update(float) override;
    void Move();

    // Walking: a waypoint is still ahead.
    bool Walking() const;

private:
    void ShowWalking();
    // The pest's own looks: bobbing while it walks, munching once it stands at its last
    // waypoint. Set every frame, so bound once.
    AnimationFlag walkFlag_{"Walk"};
    AnimationFlag eatFlag_{"Eat"};
};

}  // namespace hf
