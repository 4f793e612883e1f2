#pragma once
// Sends a bee of the current bee level from the spawner towards the delivery line, on a timer
// that each spawn re-arms.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

class BeeGenerator : public Component {
    HF_COMPONENT(BeeGenerator)
public:
    std::vector<TemplateRef> Bees;  // entry i is the bee of bee level i + 1
    float spawnInterval = 1;
    Handle<GameObject> endPoint;  // only its x is used: the delivery line
    Vec3 startPos;

    void Start() override;
    void AttemptSpawn();
    void SpawnWave(Vec3 startPos);
    void Validate(const LoadContext& ctx) override;
};

}  // namespace hf
