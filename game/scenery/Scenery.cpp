/*
 * Fills the scene with drifting copies of template objects. Each spawn picks a template and a
 * speed range, jitters the position, may rescale the copy, then launches it with a drawn speed.
 * The kind's row supplies the ranges and the field and handler names, while the generator's own
 * random stream supplies the draws.
 */
#include "game/scenery/Scenery.h"

#include <functional>
#include <string>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/floor/Bee.h"
#include "game/state/SharedState.h"

namespace hf {

namespace {
// Equal ends return the value without drawing, so a fixed range does not advance the random
// sequence.
float Draw(Random& random, DrawRange r) {
    return r.min == r.max ? r.min : random.Range(r.min, r.max);
}
}  // namespace

template <class Self, DriftHeading Heading>
void SceneryDrift<Self, Heading>::Describe(TypeBuilder<Self>& b) {
    Drifter<Heading>::DescribeDrift(b);
    HF_OP(b, StartFloating);
}

HF_FAMILY_DEFINE_TYPES(HF_SCENERY_DRIFTERS)

void SceneryGenerator::Start() {
    // Seeding comes first because Prewarm already draws from this stream; generators with equal
    // names get equal sequences.
    random_.Seed(std::hash<std::string>{}(gameObject().name));
    Spawner::Start();
    // The sky is full from the scene's first picture on.
    if (Kind().prewarm) Prewarm();
}

void SceneryGenerator::Prewarm() {
    for (int i = 0; i < kPrewarmCount; ++i)
        SpawnAt(Vec3{startPos.x + kPrewarmStep * static_cast<float>(i), startPos.y, startPos.z});
}

// Besides returning the index, this sets the caller's speed range and, for the bee pick, may
// change spawnInterval for later spawns.
size_t SceneryGenerator::PickTemplate(DrawRange& speed) {
    const SceneryKind& row = Kind();
    speed = row.speed;
    size_t index = 0;
    if (row.pick == TemplatePick::ByBeeLevel) {
        // The background swarm keeps the pace of the real bees of the same level.
        index = BeeFamily::IndexOfLevel(SharedState::BeeLevel);
        const BeeKind& bee = BeeFamily::RowAt(index);
        if (bee.interval != kKeepInterval) spawnInterval = bee.interval;
        speed = DrawRange{bee.speedMin, bee.speedMax};
    } else {
        index = static_cast<size_t>(random_.Range(0, static_cast<int>(row.needed)));
    }
    // An empty list also yields 0, so the caller must still test the result with CanCopy.
    if (index >= templates.size() || !templates[index]) index = 0;
    return index;
}

// Draws run in the order template, x, y, scale, speed; reordering them changes the scenery a given
// seed produces.
void SceneryGenerator::SpawnAt(Vec3 at) {
    DrawRange speed{};
    const size_t index = PickTemplate(speed);
    if (!CanCopy(templates, index)) return;
    Random& random = random_;
    const SceneryKind& row = Kind();
    const float x = at.x + Draw(random, row.dx);
    const float y = at.y + Draw(random, row.dy);
    GameObject& copy = world().Instantiate(templates[index], Vec3{x, y, at.z});
    if (!row.scale.Keeps()) {
        // One draw serves both axes, which keeps the copy's width and height equal in scale.
        const float s = Draw(random, row.scale);
        copy.scale = Vec2{s, s};
    }
    Launch(copy, Draw(random, speed));
}

float SceneryGenerator::EndOn(DriftAxis axis) const {
    const Vec3 end = endPoint->WorldPosition();
    return axis == DriftAxis::X ? end.x : end.y;
}

void SceneryGenerator::Validate(const LoadContext& ctx) {
    const SceneryKind& row = Kind();
    const std::string list(row.listField);
    if (templates.size() < row.needed)
        ctx.Fail(list + " must list at least " + std::to_string(row.needed) + " templates, it lists " +
                 std::to_string(templates.size()));
    for (size_t i = 0; i < templates.size(); ++i)
        if (!templates[i]) ctx.Fail(list + "[" + std::to_string(i) + "] must name a template");
    // Written as a negated comparison so that NaN fails too.
    if (!(spawnInterval > 0)) ctx.Fail("spawnInterval must be positive");
    Spawner::Validate(ctx);
}

template <class Self, class Drift>
void SceneryGeneratorClass<Self, Drift>::Describe(TypeBuilder<Self>& b) {
    b.Field(std::string(Self::kRow.listField), &SceneryGenerator::templates);
    DescribeSpawner(b);
    b.Op(std::string(Self::kRow.spawnOp), &SceneryGenerator::SpawnAtPoint);
    if (Self::kRow.prewarm) HF_OP(b, Prewarm);
}

HF_FAMILY_DEFINE_TYPES(HF_SCENERY_SPAWNERS)

}  // namespace hf
