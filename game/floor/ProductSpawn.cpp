#include "game/floor/ProductSpawn.h"

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/common/FamilyTemplates.h"
#include "game/floor/Product.h"
#include "game/state/SharedState.h"

namespace hf {

HF_DESCRIBE(ProductSpawn, b) {
    HF_FIELD(b, Product);
    DescribeSpawner(b);
}

void ProductSpawn::Update(float) {
    spawnInterval = ProductSpawnInterval(SharedState::ProductLevel, SharedState::MachineSpeed);
}

// Attempts go on while the tank is short of honey: the next one is already armed.
void ProductSpawn::Spawn() {
    const int32_t cost = ProductFamily::RowAt(ProductFamily::IndexOfLevel(SharedState::ProductLevel)).cost;
    if (SharedState::Honey < cost) return;
    SpawnCloud(startPos);
    AddWrapped(SharedState::Honey, -int64_t{cost});
}

void ProductSpawn::SpawnCloud(Vec3 from) {
    const size_t index = ProductFamily::IndexOfLevel(SharedState::ProductLevel);
    if (!CanCopy(Product, index)) return;
    // Products start on the belt's line: a height range of zero width.
    const float height = world().random.Range(from.y, from.y);
    GameObject& copy = CopyAtScaleOne(Product[index], Vec3{from.x, height, from.z});
    if (auto* product = ProductFamily::ComponentOf<ProductBase>(copy, index))
        product->StartFloating(BeltSpeed(SharedState::MachineSpeed), EndX());
}

void ProductSpawn::Validate(const LoadContext& ctx) {
    CheckFamilyTemplates<ProductFamily>(Product, "Product", ctx);
    Spawner::Validate(ctx);
}

}  // namespace hf
