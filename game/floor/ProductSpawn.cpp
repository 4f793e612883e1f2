#include "game/floor/ProductSpawn.h"

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/floor/FamilyTemplates.h"
#include "game/floor/Product.h"
#include "game/state/GameController.h"

namespace hf {

const TypeInfo& ProductSpawn::StaticType() {
    static const TypeInfo t = TypeBuilder<ProductSpawn>("ProductSpawn")
                                  .Field("Product", &ProductSpawn::Product)
                                  .Field("spawnInterval", &ProductSpawn::spawnInterval)
                                  .Field("endPoint", &ProductSpawn::endPoint)
                                  .Field("startPos", &ProductSpawn::startPos)
                                  .Op("AttemptSpawn", &ProductSpawn::AttemptSpawn)
                                  .Build();
    return t;
}

void ProductSpawn::Start() {
    startPos = gameObject().WorldPosition();
    Invoke("AttemptSpawn", spawnInterval);
}

void ProductSpawn::Update(float) {
    spawnInterval = ProductSpawnInterval(GameController::ProductLevel, GameController::MachineSpeed);
}

void ProductSpawn::AttemptSpawn() {
    // First and unconditionally: attempts go on while the tank is short of honey.
    Invoke("AttemptSpawn", spawnInterval);
    const int32_t cost = kProductKinds[ProductKindIndex(GameController::ProductLevel)].cost;
    if (GameController::Honey < cost) return;
    SpawnCloud(startPos);
    AddWrapped(GameController::Honey, -int64_t{cost});
}

void ProductSpawn::SpawnCloud(Vec3 from) {
    const size_t index = ProductKindIndex(GameController::ProductLevel);
    if (index >= Product.size() || !Product[index] || !endPoint) return;
    // Products start on the belt's line: a height range of zero width.
    const float height = world().random.Range(from.y, from.y);
    GameObject& copy = world().Instantiate(Product[index], Vec3{from.x, height, from.z});
    copy.scale = Vec2{1, 1};
    if (auto* product = static_cast<ProductBase*>(copy.Get(ProductTypeAt(index))))
        product->StartFloating(BeltSpeed(GameController::MachineSpeed), endPoint->WorldPosition().x);
}

void ProductSpawn::Validate(const LoadContext& ctx) {
    CheckFamilyTemplates(Product, kProductKinds, "Product", ctx);
    if (!endPoint) ctx.Fail("endPoint must be set");
}

}  // namespace hf
