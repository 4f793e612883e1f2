#include "game/floor/Product.h"

#include <array>
#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/GameController.h"

namespace hf {

void ProductBase::StartFloating(float speed, float endPosX) {
    _speed = speed;
    _endPosX = endPosX;
}

void ProductBase::Update(float dt) {
    GameObject& self = gameObject();
    // Read every frame, so a machine upgrade speeds up the products already on the belt.
    _speed = BeltSpeed(GameController::MachineSpeed);
    self.Translate(_speed * dt, 0);
    const Vec3 here = self.WorldPosition();
    if (!(here.x > _endPosX) || self.DestroyPending()) return;
    const int32_t payout = Kind().payout;
    GameController::currentExp += static_cast<float>(payout);
    AddWrapped(GameController::TotolScore, payout);
    AddWrapped(GameController::Money, payout);
    AddWrapped(GameController::EaringMoney, payout);
    MoneyEvent().Raise();
    if (floatingPoints) world().Instantiate(floatingPoints, here);
    world().Destroy(self);
}

void ProductBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Kind().floatingPoints) + " must name a template");
}

template <class Self, int Level>
const TypeInfo& ProductFamily<Self, Level>::StaticType() {
    static const TypeInfo t = TypeBuilder<Self>(std::string(kKind.name))
                                  .StaticEvent("GetMoney", &GetMoney)
                                  .Field(std::string(kKind.floatingPoints), &ProductBase::floatingPoints)
                                  .Field("_speed", &ProductBase::_speed)
                                  .Field("_endPosX", &ProductBase::_endPosX)
                                  .Build();
    return t;
}

template class ProductFamily<Product, 1>;
template class ProductFamily<Product2, 2>;
template class ProductFamily<Product3, 3>;
template class ProductFamily<Product4, 4>;
template class ProductFamily<Product5, 5>;
template class ProductFamily<Product6, 6>;
template class ProductFamily<Product7, 7>;
template class ProductFamily<Product8, 8>;
template class ProductFamily<Product9, 9>;
template class ProductFamily<Product10, 10>;

namespace {

using TypeFn = const TypeInfo& (*)();
constexpr std::array<TypeFn, kProductKinds.size()> kProductTypes{
    &Product::StaticType,  &Product2::StaticType,  &Product3::StaticType, &Product4::StaticType,
    &Product5::StaticType, &Product6::StaticType,  &Product7::StaticType, &Product8::StaticType,
    &Product9::StaticType, &Product10::StaticType,
};

}  // namespace

const TypeInfo& ProductTypeAt(size_t index) {
    return kProductTypes.at(index)();
}

void RegisterProductTypes(TypeRegistry& registry) {
    for (TypeFn type : kProductTypes) registry.Add(type());
}

}  // namespace hf
