#include "game/progression/Upgrades.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void UpgradePart::Describe(ControllerBuilder& b) {
    AddNumberedFields(b, "Upgrade", &GameController::UpgradeInProgress, "True", kUpgrades);
    HF_OP(b, CheckupdateTank);
    HF_OP(b, CheckupdateGear);
    HF_OP(b, CheckupdateBelt);
    HF_OP(b, CheckupdatePump);
    // The start handlers UpgradeBelt2 ... UpgradeTank3 arrive with the upgrade rules:
    //   AddNumberedOps(b, "Upgrade", &GameController::StartUpgrade, kUpgrades);
}

// Restoring the level cards of the upgrade panel to the loaded machine levels.
void UpgradePart::CheckupdateTank() {}
void UpgradePart::CheckupdateGear() {}
void UpgradePart::CheckupdateBelt() {}
void UpgradePart::CheckupdatePump() {}

void UpgradePart::MachineUpgradeStep(float) {}

}  // namespace hf
