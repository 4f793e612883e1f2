/*
 * Keeps a spawner running as a chain of single timer calls: the start arms the first attempt, and
 * each attempt arms the next around the derived class's spawn.
 */
#include "game/common/Spawner.h"

#include "engine/world/World.h"

namespace hf {

void Spawner::Start() {
    startPos = gameObject().WorldPosition();
    Arm();
}

void Spawner::AttemptSpawn() {
    if (rearm_ == Rearm::BeforeSpawn) Arm();
    Spawn();
    if (rearm_ == Rearm::AfterSpawn) Arm();
}

void Spawner::Arm() {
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

// Dereferences endPoint unchecked, so CanCopy must have returned true first.
float Spawner::EndX() const {
    return endPoint->WorldPosition().x;
}

void Spawner::Validate(const LoadContext& ctx) {
    if (!endPoint) ctx.Fail("endPoint must be set");
}

}  // namespace hf
