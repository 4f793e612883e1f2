#include "game/state/LevelRewards.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"

namespace hf {

void LevelRewardBase::Start() {
    MoneyEvent().Raise();
    if (floatingPoints) world().Instantiate(floatingPoints, gameObject().WorldPosition());
}

void LevelRewardBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Row().floatingPoints) + " must name a template");
}

template <class Self>
TypeInfo LevelRewardClass<Self>::Describe() {
    TypeBuilder<Self> b{std::string(Self::kRow.name)};
    b.Field(std::string(Self::kRow.floatingPoints), &LevelRewardBase::floatingPoints);
    b.StaticEvent("GetMoneybyTouchLevel", &GetMoneybyTouchLevel);
    return b.Build();
}

HF_FAMILY_DEFINE_TYPES(HF_LEVEL_REWARDS)

// The component types of this subsystem.
void RegisterStateTypes(TypeRegistry& registry) {
    LevelRewardFamily::Register(registry);
}

}  // namespace hf
