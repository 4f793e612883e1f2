// The shared record in the controller's schema; which of its fields are saved is the table of
// saved keys in SaveData.h.
#include "game/state/SharedState.h"

#include "engine/scene/Codecs.h"

namespace hf {

// Enters each static member of SharedState into the schema under its own name. MarkSavedFields
// later looks saved keys up by that name, so renaming a saved member without its row in kSavedKeys
// makes the lookup throw. The order of the lines here does not set the order of saving, which
// comes from the table.
void SharedState::Describe(PartBuilder<SharedState>& b) {
    HF_STATIC(b, currentExp);
    HF_STATIC(b, targetExp);
    HF_STATIC(b, showExp);
    // The delay fields, like Research below, have no row in kSavedKeys, so they get no saved
    // place.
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
    HF_STATIC(b, Honey);
    HF_STATIC(b, HoneyTotol);
    HF_STATIC(b, Money);
    HF_STATIC(b, TotolScore);
    HF_STATIC(b, EaringMoney);
    HF_STATIC(b, BeeDelivery);
    HF_STATIC(b, BeeSpeed);
    HF_STATIC(b, Level);
    HF_STATIC(b, LevelTank);
    HF_STATIC(b, LevelBelt);
    HF_STATIC(b, LevelPump);
    HF_STATIC(b, LevelGear);
    HF_STATIC(b, HoneyTank);
    HF_STATIC(b, ProductPrice);
    HF_STATIC(b, ProductUsed);
    HF_STATIC(b, MachineSpeed);
    HF_STATIC(b, BeeLevel);
    HF_STATIC(b, ProductLevel);
    HF_STATIC(b, Wallpaper);
    HF_STATIC(b, WallpaperSky);
    HF_STATIC(b, Wallpaperbuy2);
    HF_STATIC(b, Wallpaperbuy3);
    HF_STATIC(b, CheckReview);
}

}  // namespace hf
