#include "game/pests/SnailWaypoint.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

namespace {
// The pest's own looks: bobbing while it walks, munching once it stands at its last waypoint.
constexpr std::string_view kWalkFlag = "Walk";
constexpr std::string_view kEatFlag = "Eat";
}  // namespace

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
            if (at.x == to.x && at.y == to.y && at.z == to.z) ++waypointIndex;
        }
    }
    ShowWalking();
}

void SnailWaypoint::ShowWalking() {
    const bool walking = Walking();
    gameObject().anim.Set(kWalkFlag, walking);
    gameObject().anim.Set(kEatFlag, !walking);
}

}  // namespace hf
