/*
 * Pays the ad reward behind one check: with none offered, it logs and returns before anything is
 * announced, paid or used up.
 */
#include "game/ads/AdReward.h"

#include "engine/core/Int32.h"
#include "engine/world/World.h"
#include "game/ads/UIManager.h"
#include "game/state/SharedState.h"

namespace hf {

bool CollectAdReward(World& world, const std::function<void()>& announce) {
    if (!UIManager::RewardOffered()) {
        world.log.Info("Rewarded ad not loaded");
        return false;
    }
    if (announce) announce();
    AddWrapped(SharedState::Money, kAdReward);
    UIManager::UseReward();
    return true;
}

}  // namespace hf
