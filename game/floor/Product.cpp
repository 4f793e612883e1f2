/*
 * Moves products at the belt's current speed and, on arrival, adds the row's payout to experience,
 * score, money and earnings before raising the class's money event.
 */
#include "game/floor/Product.h"

#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/state/SharedState.h"

namespace hf {

void ProductBase::Update(float dt) {
    // Read every frame, so a machine upgrade speeds up the products already on the belt.
    _speed = BeltSpeed(SharedState::MachineSpeed);
    // The speed has to be set before this step for the drift to use it: machine speed 10 gives 10
    // / 7, about 1.43, and 11 gives 11 / 5 = 2.2.
    Drifter::Update(dt);
}

void ProductBase::Arrive(Vec3 where) {
    const int32_t payout = Kind().payout;
    SharedState::currentExp += static_cast<float>(payout);
    AddWrapped(SharedState::TotolScore, payout);
    AddWrapped(SharedState::Money, payout);
    AddWrapped(SharedState::EaringMoney, payout);
    // Raised after the sums, so a listener reads the new totals.
    MoneyEvent().Raise();
    if (floatingPoints) world().Instantiate(floatingPoints, where);
}

void ProductBase::Validate(const LoadContext& ctx) {
    if (!floatingPoints) ctx.Fail(std::string(Kind().floatingPoints) + " must name a template");
}

template <class Self>
void ProductClass<Self>::Describe(TypeBuilder<Self>& b) {
    HF_EVENT(b, GetMoney);
    b.Field(std::string(Self::kRow.floatingPoints), &ProductBase::floatingPoints);
    DescribeDrift(b);
}

HF_FAMILY_DEFINE_TYPES(HF_PRODUCT_KINDS)

}  // namespace hf
