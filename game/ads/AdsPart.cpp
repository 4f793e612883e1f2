/*
 * Links the factory's controls to the ads: asking for a video goes to the ad manager, collecting
 * goes to CollectAdReward, and the back key picks whichever applies.
 */
#include "game/ads/AdsPart.h"

#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "game/ads/AdReward.h"
#include "game/ads/Admanager.h"
#include "game/ads/ReceiveMoney.h"
#include "game/ads/SponsorScreen.h"
#include "game/ads/UIManager.h"

namespace hf {

void AdsPart::Describe(PartBuilder<AdsPart>& b) {
    HF_OP(b, WatchAds);
    HF_OP(b, ReceiveReward);
}

void AdsPart::WatchAds() {
    HideNoMoneyPanel();
    if (Admanager* m = Admanager::instance.Get())
        m->Display_Reward_Video();
    else
        FactoryWorld().log.Info("Rewarded ad not loaded");
}

void AdsPart::ReceiveReward() {
    CollectAdReward(FactoryWorld());
}

bool AdsPart::FollowAdsBackKey() {
    World& world = FactoryWorld();
    // Checked before the reward, because closing this screen opens the reward panel: one press
    // closes, and collecting takes another.
    if (SponsorScreen* s = world.FindFirst<SponsorScreen>(); s && s->Showing()) {
        s->CloseSponsorScreen();
        return true;
    }
    if (!UIManager::RewardOffered()) return false;
    // Preferred because it also shows the floating amount and raises the money event.
    if (ReceiveMoney* r = world.FindFirst<ReceiveMoney>())
        r->ReceiveReward();
    else
        ReceiveReward();
    return true;
}

}  // namespace hf
