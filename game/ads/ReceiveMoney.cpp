#include "game/ads/ReceiveMoney.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/ads/AdReward.h"

namespace hf {

const TypeInfo& ReceiveMoney::StaticType() {
    static const TypeInfo t = [] {
        TypeBuilder<ReceiveMoney> b("ReceiveMoney");
        b.StaticEvent("GetMoneyADS", &ReceiveMoney::GetMoneyADS);
        b.Field("floatingPointsADS", &ReceiveMoney::floatingPointsADS);
        b.Op("ReceiveReward", &ReceiveMoney::ReceiveReward);
        return b.Build();
    }();
    return t;
}

void ReceiveMoney::ReceiveReward() {
    CollectAdReward(world(), [this] {
        if (floatingPointsADS) world().Instantiate(floatingPointsADS, gameObject().WorldPosition());
        GetMoneyADS.Raise();
    });
}

void ReceiveMoney::Validate(const LoadContext& ctx) {
    if (!floatingPointsADS) ctx.Fail("floatingPointsADS must name a template");
}

}  // namespace hf
