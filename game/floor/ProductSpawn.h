#pragma once
// Places a product of the current product level at the start of the belt whenever the tank
// holds enough honey for it; tries again at the current interval whether or not it could, the
// next try armed before this one looks at the tank.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Schema.h"
#include "game/common/Spawner.h"

namespace hf {

class ProductSpawn : public Spawner {
    HF_COMPONENT(ProductSpawn)
public:
    std::vector<TemplateRef> Product;  // entry i is the product of product level i + 1

    ProductSpawn() : Spawner(2, Rearm::BeforeSpawn) {}
    void Update(float dt) override;
    void SpawnCloud(Vec3 startPos);
    void Validate(const LoadContext& ctx) override;

private:
    void Spawn() override;
};

}  // namespace hf
