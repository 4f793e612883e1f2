#pragma once
// Places a product of the current product level at the start of the belt whenever the tank
// holds enough honey for it; tries again at the current interval whether or not it could.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Schema.h"

namespace hf {

class ProductSpawn : public Component {
    HF_COMPONENT(ProductSpawn)
public:
    std::vector<TemplateRef> Product;  // entry i is the product of product level i + 1
    float spawnInterval = 2;
    Handle<GameObject> endPoint;  // only its x is used: the payout line at the belt's end
    Vec3 startPos;

    void Start() override;
    void Update(float dt) override;
    void AttemptSpawn();
    void SpawnCloud(Vec3 startPos);
    void Validate(const LoadContext& ctx) override;
};

}  // namespace hf
