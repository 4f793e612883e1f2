/*
 * Starting a reward component raises its class's money event, then places a marker at its object
 * if a template is set; all nine classes share this code.
 */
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
void LevelRewardClass<Self>::Describe(TypeBuilder<Self>& b) {
    // The shared member takes its schema name from the row: floatingPointsLevel10 for Level10.
    b.Field(std::string(Self::kRow.floatingPoints), &LevelRewardBase::floatingPoints);
    HF_EVENT(b, GetMoneybyTouchLevel);
}

HF_FAMILY_DEFINE_TYPES(HF_LEVEL_REWARDS)

// The component types of this subsystem.
void RegisterStateTypes(TypeRegistry& registry) {
    LevelRewardFamily::Register(registry);
}

}  // namespace hf
