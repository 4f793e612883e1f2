/*
 * Start puts the pest on its first waypoint, then each Update steps it towards the current one.
 * Reaching it advances the shared index, and Walking turns that index into the walk and eat flags.
 */
#include "game/pests/SnailWaypoint.h"

#include "engine/core/Log.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

HF_DESCRIBE(SnailWaypoint, b) {
    HF_FIELD(b, waypoints);
    HF_FIELD(b, moveSpeed);
    HF_STATIC(b, waypointIndex);
    HF_OP(b, Move);
}

void SnailWaypoint::Start() {
    waypointIndex = 0;
    if (!waypoints.given) {
        world().log.Info("null");
        return;
    }
    // An empty list places nothing.
    if (!waypoints.points.empty() && waypoints.points[0])
        gameObject().SetWorldPosition(waypoints.points[0]->WorldPosition());
    ShowWalking();
}

void SnailWaypoint::Update(float) {
    Move();
}

// An empty list gives false at once, since index 0 is not below size 0, so that pest shows eating.
bool SnailWaypoint::Walking() const {
    return waypointIndex >= 0 && static_cast<size_t>(waypointIndex) < waypoints.points.size();
}

// One step of this frame's time.
void SnailWaypoint::Move() {
    if (!waypoints.given) return;
    if (Walking()) {
        const GameObject* target = waypoints.points[static_cast<size_t>(waypointIndex)].Get();
        // A waypoint that has gone is never reached: the pest waits where it is.
        if (target) {
            const Vec3 to = target->WorldPosition();
            gameObject().MoveTowards(to, moveSpeed * world().clock.DeltaTime());
            const Vec3 at = gameObject().WorldPosition();
            // Arrival needs all three coordinates to match exactly. With three waypoints, reaching
            // the last moves the index from 2 to 3, which ends the walk.
            if (at.x == to.x && at.y == to.y && at.z == to.z) ++waypointIndex;
        }
    }
    ShowWalking();
}

void SnailWaypoint::ShowWalking() {
    const bool walking = Walking();
    AnimationFlags& anim = gameObject().anim;
    anim.Set(walkFlag_, walking);
    anim.Set(eatFlag_, !walking);
}

}  // namespace hf
