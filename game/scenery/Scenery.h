#pragma once
// Background scenery: clouds, leaves and background bees that drift through both scenes and
// touch nothing of the game. Each drifting class and each spawner is declared from its list in
// SceneryTables.h; the spawners share one behaviour over their rows.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/scene/Schema.h"
#include "game/common/Drifter.h"
#include "game/common/Family.h"
#include "game/common/Spawner.h"
#include "game/scenery/SceneryTables.h"

namespace hf {

template <class Self, DriftHeading Heading>
class SceneryDrift : public Drifter<Heading> {
public:
    static constexpr DriftHeading kHeading = Heading;

protected:
    static void Describe(TypeBuilder<Self>& b);
};

#define HF_SCENERY_DRIFT_CLASS(Name, Heading)               \
    class Name final : public SceneryDrift<Name, Heading> { \
    public:                                                 \
        static constexpr DriftKind kRow{#Name, Heading};    \
        HF_FAMILY_MEMBER_TYPE()                             \
    };
HF_SCENERY_DRIFTERS(HF_SCENERY_DRIFT_CLASS)
#undef HF_SCENERY_DRIFT_CLASS

using SceneryDriftFamily = HF_FAMILY_OF(HF_SCENERY_DRIFTERS);

// What every scenery spawner does; its row says which templates, where, how big and how fast.
class SceneryGenerator : public Spawner {
public:
    std::vector<TemplateRef> templates;  // named per spawner: clouds, effects, BeesBack

    void Start() override;
    void Validate(const LoadContext& ctx) override;
    // Fills the sky at once: ten objects 0, 5 … 45 units to the right of `startPos`.
    void Prewarm();
    // One object at `at`, placed, sized and sent as the row says.
    void SpawnAt(Vec3 at);
    // The same, reached by name with the point's coordinates.
    void SpawnAtPoint(float x, float y, float z) { SpawnAt(Vec3{x, y, z}); }
    virtual const SceneryKind& Kind() const = 0;

protected:
    explicit SceneryGenerator(const SceneryKind& row)
        : Spawner(row.initialInterval, Rearm::AfterSpawn, row.attemptOp) {}

    // The entry this spawn copies; an entry the list lacks falls back to the first.
    size_t PickTemplate(DrawRange& speed);
    // Writes speed and end into the copy's drifting component, if it carries the right one.
    virtual void Launch(GameObject& copy, float speed) const = 0;
    float EndOn(DriftAxis axis) const;

private:
    void Spawn() override { SpawnAt(startPos); }

    // Scenery draws from a stream of its own, so that it never shifts the game's draws (which
    // pest comes, where a product goes): its seed comes from the spawner's name.
    Random random_;
};

template <class Self, class Drift>
class SceneryGeneratorClass : public SceneryGenerator {
public:
    SceneryGeneratorClass() : SceneryGenerator(Self::kRow) {}
    const SceneryKind& Kind() const override { return Self::kRow; }

protected:
    static void Describe(TypeBuilder<Self>& b);
    void Launch(GameObject& copy, float speed) const override {
        Drift* d = copy.Get<Drift>();
        if (!d) return;
        using End = DriftEnd<Drift::kHeading.axis>;
        d->_speed = speed;
        static_cast<End&>(*d).*End::kMember = EndOn(Drift::kHeading.axis);
    }
};

// The drifting class each spawner drives.
#define HF_SCENERY_DRIVES_CloudGenerator CloudScript
#define HF_SCENERY_DRIVES_CloudGeneratorMain CloudMain
#define HF_SCENERY_DRIVES_LeafGenerator Leaf
#define HF_SCENERY_DRIVES_BeesBackGenerator BeesBack

#define HF_SCENERY_SPAWNER_CLASS(Name, ...)                                           \
    class Name final : public SceneryGeneratorClass<Name, HF_SCENERY_DRIVES_##Name> { \
    public:                                                                           \
        static constexpr SceneryKind kRow{#Name, __VA_ARGS__};                        \
        static constexpr std::string_view kAttemptOp = kRow.attemptOp;                \
        HF_FAMILY_MEMBER_TYPE()                                                       \
    };
HF_SCENERY_SPAWNERS(HF_SCENERY_SPAWNER_CLASS)
#undef HF_SCENERY_SPAWNER_CLASS

using ScenerySpawnerFamily = HF_FAMILY_OF(HF_SCENERY_SPAWNERS);

}  // namespace hf
