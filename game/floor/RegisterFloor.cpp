/*
 * Adds the floor's component types to the given registry, single classes directly and the bee and
 * product families through their own Register().
 */
#include "engine/scene/Schema.h"
#include "game/floor/Bee.h"
#include "game/floor/BeeGenerator.h"
#include "game/floor/HoneyComb.h"
#include "game/floor/Product.h"
#include "game/floor/ProductSpawn.h"

namespace hf {

// The component types of the production floor.
void RegisterFloorTypes(TypeRegistry& registry) {
    registry.Add(BeeGenerator::StaticType());
    BeeFamily::Register(registry);
    registry.Add(HoneyComb::StaticType());
    registry.Add(ProductSpawn::StaticType());
    ProductFamily::Register(registry);
}

}  // namespace hf
