/*
 * Runs a timer that renews itself: Start arms it, each AttemptSpawn arms it again around one
 * Spawn, and the helpers check and copy templates.
 */
#include "game/common/Spawner.h"

#include "engine/world/World.h"

namespace hf {

void Spawner::Start() {
    startPos = gameObject().WorldPosition();
    attempt_ = Type().FindOp(attemptOp_);
    Arm();
}

void Spawner::AttemptSpawn() {
    // If Spawn changes spawnInterval from 5 to 3, BeforeSpawn still waits 5 this time, while
    // AfterSpawn already waits 3.
    if (rearm_ == Rearm::BeforeSpawn) Arm();
    Spawn();
    if (rearm_ == Rearm::AfterSpawn) Arm();
}

void Spawner::Arm() {
    // By name when the type lacks it: that logs the missing name and arms nothing.
    if (attempt_)
        Invoke(*attempt_, spawnInterval);
    else
        Invoke(attemptOp_, spawnInterval);
}

bool Spawner::CanCopy(const std::vector<TemplateRef>& templates, size_t index) const {
    return index < templates.size() && templates[index] && endPoint;
}

GameObject& Spawner::CopyAtScaleOne(const TemplateRef& original, Vec3 at) {
    GameObject& copy = world().Instantiate(original, at);
    copy.scale = Vec2{1, 1};
    return copy;
}

float Spawner::EndX() const {
    // Needs endPoint to be set, which CanCopy tests before a copy.
    return endPoint->WorldPosition().x;
}

void Spawner::Validate(const LoadContext& ctx) {
    if (!endPoint) ctx.Fail("endPoint must be set");
}

}  // namespace hf
