#pragma once
// Sends a bee of the current bee level from the spawner towards the delivery line, on a timer
// that each spawn re-arms after it has spawned.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Schema.h"
#include "game/common/Spawner.h"

namespace hf {

class BeeGenerator : public Spawner {
    HF_COMPONENT(BeeGenerator)
public:
    std::vector<TemplateRef> Bees;  // entry i is the bee of bee level i + 1

    BeeGenerator() : Spawner(1, Rearm::AfterSpawn) {}
    void SpawnWave(Vec3 startPos);
    void Validate(const LoadContext& ctx) override;

private:
    void Spawn() override { SpawnWave(startPos); }
};

}  // namespace hf
