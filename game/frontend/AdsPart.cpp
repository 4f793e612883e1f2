/*
 * Connects the factory controller with the ads. It asks the ad manager for a video, pays the
 * reward while the panel offers it, and lets the back key act on the sponsor screen or the panel.
 */
#include "game/frontend/AdsPart.h"

#include "engine/core/Int32.h"
#include "engine/core/Log.h"
#include "engine/world/World.h"
#include "game/frontend/Ads.h"
#include "game/state/GameController.h"
#include "game/state/Looks.h"

namespace hf {

void AdsPart::Describe(ControllerBuilder& b) {
    HF_OP(b, WatchAds);
    HF_OP(b, ReceiveReward);
}

void AdsPart::WatchAds() {
    GameController& gc = ControllerOf(*this);
    SetShown(gc.PopupNoMoney, false);
    if (Admanager* m = Admanager::instance.Get())
        m->Display_Reward_Video();
    else
        gc.world().log.Info("Rewarded ad not loaded");
}

void AdsPart::ReceiveReward() {
    GameController& gc = ControllerOf(*this);
    if (!UIManager::RewardOffered()) return gc.world().log.Info("Rewarded ad not loaded");
    AddWrapped(GameController::Money, kAdReward);
    UIManager::UseReward();
}

}  // namespace hf

namespace hf {

bool AdsPart::FollowAdsBackKey() {
    World& world = ControllerOf(*this).world();
    // Tested before the reward panel, because closing this screen opens that panel: the first
    // press ends the video, and only the next one collects.
    if (SponsorScreen* s = world.FindFirst<SponsorScreen>(); s && s->Showing()) {
        s->CloseSponsorScreen();
        return true;
    }
    if (!UIManager::RewardOffered()) return false;
    // The scene's own collector is preferred, as it also raises the money event and places the
    // floating amount.
    if (ReceiveMoney* r = world.FindFirst<ReceiveMoney>())
        r->ReceiveReward();
    else
        ReceiveReward();
    return true;
}

}  // namespace hf
