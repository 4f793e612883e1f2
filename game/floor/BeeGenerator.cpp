#include "game/floor/BeeGenerator.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/floor/Bee.h"
#include "game/floor/FamilyTemplates.h"
#include "game/state/GameController.h"

namespace hf {

const TypeInfo& BeeGenerator::StaticType() {
    static const TypeInfo t = TypeBuilder<BeeGenerator>("BeeGenerator")
                                  .Field("Bees", &BeeGenerator::Bees)
                                  .Field("spawnInterval", &BeeGenerator::spawnInterval)
                                  .Field("endPoint", &BeeGenerator::endPoint)
                                  .Field("startPos", &BeeGenerator::startPos)
                                  .Op("AttemptSpawn", &BeeGenerator::AttemptSpawn)
                                  .Build();
    return t;
}

void BeeGenerator::Start() {
    startPos = gameObject().WorldPosition();
    Invoke("AttemptSpawn", spawnInterval);
}

void BeeGenerator::AttemptSpawn() {
    SpawnWave(startPos);
    // After the spawn, which may just have changed the interval.
    Invoke("AttemptSpawn", spawnInterval);
}

void BeeGenerator::SpawnWave(Vec3 from) {
    const size_t index = BeeKindIndex(GameController::BeeLevel);
    const BeeKind& kind = kBeeKinds[index];
    if (kind.interval != kKeepInterval) spawnInterval = kind.interval;
    if (index >= Bees.size() || !Bees[index] || !endPoint) return;
    const float height = world().random.Range(from.y - 0.5f, from.y + 0.5f);
    GameObject& copy = world().Instantiate(Bees[index], Vec3{from.x, height, from.z});
    copy.scale = Vec2{1, 1};
    const float speed = world().random.Range(kind.speedMin, kind.speedMax);
    if (auto* bee = static_cast<BeeBase*>(copy.Get(BeeTypeAt(index)))) {
        bee->_speed = speed;
        bee->_endPosX = endPoint->WorldPosition().x;
    }
}

void BeeGenerator::Validate(const LoadContext& ctx) {
    CheckFamilyTemplates(Bees, kBeeKinds, "Bees", ctx);
    if (!endPoint) ctx.Fail("endPoint must be set");
}

}  // namespace hf
