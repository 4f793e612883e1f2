#pragma once
// Machine upgrades: the in-progress flags, the restoration of the level cards at start-up and
// the upgrade step of the frame tick.
#include <array>

#include "game/progression/UpgradeTables.h"
#include "game/state/PartSchema.h"

namespace hf {

struct UpgradePart {
    // UpgradeBelt2True ... UpgradeTank3True, entry i for row i of the table.
    std::array<bool, kUpgrades.size()> UpgradeInProgress{};

    void CheckupdateTank();
    void CheckupdateGear();
    void CheckupdateBelt();
    void CheckupdatePump();
    void MachineUpgradeStep(float dt);  // belt 2, 3, pump 2, 3, gear 2, 3, tank 2, 3
    void StopAllUpgrades() { UpgradeInProgress.fill(false); }

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
