/*
 * Launches one bee per wave, taking its template, interval and speed range from the row of the
 * current bee level.
 */
#include "game/floor/BeeGenerator.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/common/FamilyTemplates.h"
#include "game/floor/Bee.h"
#include "game/state/SharedState.h"

namespace hf {

HF_DESCRIBE(BeeGenerator, b) {
    HF_FIELD(b, Bees);
    DescribeSpawner(b);
}

void BeeGenerator::SpawnWave(Vec3 from) {
    const size_t index = BeeFamily::IndexOfLevel(SharedState::BeeLevel);
    const BeeKind& kind = BeeFamily::RowAt(index);
    // Before anything else, so that this spawn's interval is the one the re-arm uses.
    if (kind.interval != kKeepInterval) spawnInterval = kind.interval;
    // The interval above has already changed by now, so a wave that cannot copy its template still
    // sets the rhythm.
    if (!CanCopy(Bees, index)) return;
    const float height = world().random.Range(from.y - 0.5f, from.y + 0.5f);
    GameObject& copy = CopyAtScaleOne(Bees[index], Vec3{from.x, height, from.z});
    // Bee3, for example, draws from 0.9 to 1.2. Height is drawn first; swapping the draws would
    // change the bees a given random sequence yields.
    const float speed = world().random.Range(kind.speedMin, kind.speedMax);
    if (auto* bee = BeeFamily::ComponentOf<BeeBase>(copy, index)) bee->StartFloating(speed, EndX());
}

void BeeGenerator::Validate(const LoadContext& ctx) {
    CheckFamilyTemplates<BeeFamily>(Bees, "Bees", ctx);
    Spawner::Validate(ctx);
}

}  // namespace hf
