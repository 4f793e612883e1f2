#pragma once
// The factory controller's reward handlers: watching a video from the no-money popup, and the
// reward panel's collect operation without the floating amount and the money event.
#include "game/state/PartSchema.h"

namespace hf {

struct AdsPart {
    void WatchAds();
    void ReceiveReward();
    // The back key over the sponsor screen ends it, over the reward panel collects the reward;
    // true when it was used so, and the factory's panels leave it alone.
    bool FollowAdsBackKey();

    static void Describe(PartBuilder<AdsPart>& b);

protected:
    ~AdsPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual World& FactoryWorld() = 0;
    virtual void HideNoMoneyPanel() = 0;
};

}  // namespace hf
