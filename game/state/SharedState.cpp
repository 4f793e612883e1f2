// The shared record in the controller's schema; the number after a saved field is its place
// in the order in which the start-up reads the saved keys.
#include "game/state/SharedState.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

// Place 22 is not given here, so another part has to give it: SavedFieldsOf throws unless the
// sorted places run 1, 2, 3 and on without a gap or a repeat. The store's key is the member's own
// spelling, so renaming a member loses the progress saved under the old name.
void SharedState::Describe(ControllerBuilder& b) {
    HF_STATIC(b, currentExp).Saved(5);
    // The places, not the order of these lines, decide: targetExp, at 4, is read before
    // currentExp, at 5.
    HF_STATIC(b, targetExp).Saved(4);
    HF_STATIC(b, showExp).Saved(6);
    // The fields without Saved, from here to Research, are skipped by saving and loading alike.
    HF_STATIC(b, currentResearchDelay);
    HF_STATIC(b, currentUpgradeBeltDelay);
    HF_STATIC(b, DelayUpgradeBelt);
    HF_STATIC(b, currentUpgradePumpDelay);
    HF_STATIC(b, DelayUpgradePump);
    HF_STATIC(b, currentUpgradeGearDelay);
    HF_STATIC(b, DelayUpgradeGear);
    HF_STATIC(b, currentUpgradeTankDelay);
    HF_STATIC(b, DelayUpgradeTank);
    HF_STATIC(b, Research);
    HF_STATIC(b, Honey).Saved(24);
    HF_STATIC(b, HoneyTotol).Saved(25);
    HF_STATIC(b, Money).Saved(27);
    HF_STATIC(b, TotolScore).Saved(16);
    HF_STATIC(b, EaringMoney).Saved(26);
    HF_STATIC(b, BeeDelivery).Saved(3);
    HF_STATIC(b, BeeSpeed).Saved(2);
    HF_STATIC(b, Level).Saved(19);
    HF_STATIC(b, LevelTank).Saved(14);
    HF_STATIC(b, LevelBelt).Saved(11);
    HF_STATIC(b, LevelPump).Saved(12);
    HF_STATIC(b, LevelGear).Saved(13);
    HF_STATIC(b, HoneyTank).Saved(15);
    HF_STATIC(b, ProductPrice).Saved(18);
    HF_STATIC(b, ProductUsed).Saved(17);
    HF_STATIC(b, MachineSpeed).Saved(23);
    HF_STATIC(b, BeeLevel).Saved(20);
    HF_STATIC(b, ProductLevel).Saved(21);
    HF_STATIC(b, Wallpaper).Saved(7);
    HF_STATIC(b, WallpaperSky).Saved(8);
    HF_STATIC(b, Wallpaperbuy2).Saved(9);
    HF_STATIC(b, Wallpaperbuy3).Saved(10);
    HF_STATIC(b, CheckReview).Saved(1);
}

}  // namespace hf
