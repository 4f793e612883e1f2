#include "game/floor/Bee.h"

#include <array>
#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/GameController.h"

namespace hf {

void BeeBase::StartFloating(float speed, float endPosX) {
    _speed = speed;
    _endPosX = endPosX;
}

void BeeBase::Update(float dt) {
    GameObject& self = gameObject();
    self.Translate(-_speed * dt, 0);
    const Vec3 here = self.WorldPosition();
    if (!(here.x < _endPosX) || self.DestroyPending()) return;
    AddWrapped(GameController::Honey, Kind().load);
    AddWrapped(GameController::HoneyTotol, Kind().load);
    if (floatingPoints) world().Instantiate(floatingPoints, here);
    world().Destroy(self);
}

void BeeBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Kind().floatingPoints) + " must name a template");
}

template <class Self, int Level>
const TypeInfo& BeeFamily<Self, Level>::StaticType() {
    static const TypeInfo t = TypeBuilder<Self>(std::string(kKind.name))
                                  .Field("_speed", &BeeBase::_speed)
                                  .Field("_endPosX", &BeeBase::_endPosX)
                                  .Field(std::string(kKind.floatingPoints), &BeeBase::floatingPoints)
                                  .Build();
    return t;
}

template class BeeFamily<Bee, 1>;
template class BeeFamily<Bee2, 2>;
template class BeeFamily<Bee3, 3>;
template class BeeFamily<Bee4, 4>;
template class BeeFamily<Bee5, 5>;
template class BeeFamily<Bee6, 6>;
template class BeeFamily<Bee7, 7>;
template class BeeFamily<Bee8, 8>;
template class BeeFamily<Bee9, 9>;
template class BeeFamily<Bee10, 10>;
template class BeeFamily<Bee11, 11>;
template class BeeFamily<Bee12, 12>;
template class BeeFamily<Bee13, 13>;

namespace {

using TypeFn = const TypeInfo& (*)();
constexpr std::array<TypeFn, kBeeKinds.size()> kBeeTypes{
    &Bee::StaticType,   &Bee2::StaticType,  &Bee3::StaticType,  &Bee4::StaticType, &Bee5::StaticType,
    &Bee6::StaticType,  &Bee7::StaticType,  &Bee8::StaticType,  &Bee9::StaticType, &Bee10::StaticType,
    &Bee11::StaticType, &Bee12::StaticType, &Bee13::StaticType,
};

}  // namespace

const TypeInfo& BeeTypeAt(size_t index) {
    return kBeeTypes.at(index)();
}

void RegisterBeeTypes(TypeRegistry& registry) {
    for (TypeFn type : kBeeTypes) registry.Add(type());
}

}  // namespace hf
