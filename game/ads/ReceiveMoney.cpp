/*
 * Collects the reward from the panel, passing the floating amount and the money event as the
 * announcement, so neither happens when no reward is offered.
 */
#include "game/ads/ReceiveMoney.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/ads/AdReward.h"

namespace hf {

HF_DESCRIBE(ReceiveMoney, b) {
    HF_EVENT(b, GetMoneyADS);
    HF_FIELD(b, floatingPointsADS);
    HF_OP(b, ReceiveReward);
}

void ReceiveMoney::ReceiveReward() {
    CollectAdReward(world(), [this] {
        if (floatingPointsADS) world().Instantiate(floatingPointsADS, gameObject().WorldPosition());
        GetMoneyADS.Raise();
    });
}

// Reports a missing template at load, before a player could collect without the floating amount.
void ReceiveMoney::Validate(const LoadContext& ctx) {
    if (!floatingPointsADS) ctx.Fail("floatingPointsADS must name a template");
}

}  // namespace hf
