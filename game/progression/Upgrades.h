#pragma once
// Machine upgrades, each machine on its own timer in plain game time: the start handlers, the
// upgrade step of the frame tick with its completion, and the restoration of the level cards.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/progression/UpgradeTables.h"
#include "game/state/Labels.h"
#include "game/state/PartSchema.h"

namespace hf {

// The start handlers' names: Upgrade + the row's key (UpgradeBelt2 ... UpgradeTank4).
inline constexpr std::string_view kUpgradeHandlerPrefix = "Upgrade";

struct UpgradePart {
    // Entry i for row i of kUpgrades.
    std::array<bool, kUpgrades.size()> UpgradeInProgress{};             // UpgradeBelt2True ...
    std::array<Handle<GameObject>, kUpgrades.size()> UpgradeButton;     // ButtonUpgradeBelt, ...Belt3
    std::array<Handle<Text>, kUpgrades.size()> UpgradeTimeLeft;         // TimeLeftUpgradeBelt, ...Belt3
    std::array<Handle<GameObject>, kUpgrades.size()> UpgradeBarHolder;  // sliderUpgradeBeltObject ...
    std::array<Handle<Slider>, kUpgrades.size()> UpgradeBar;            // sliderUpgradeBelt ...
    std::array<Handle<GameObject>, kUpgrades.size()> UpgradePicture;    // imageUpgradeBelt2 ...
    // Entry m for row m of kMachines.
    std::array<std::vector<Handle<GameObject>>, kMachines.size()> MachineIcon;  // BeltIcon: level cards
    std::array<Handle<GameObject>, kMachines.size()> PopupNewUpgrade;           // PopupNewUpgradeBelt
    std::array<Handle<Text>, kMachines.size()> MachineName;                     // NameBeltTMP
    std::array<Handle<Text>, kMachines.size()> MachineEffect;                   // MachineBeltSpeedTMP

    void StartUpgrade(const UpgradeRow& row);
    void CheckupdateTank();
    void CheckupdateGear();
    void CheckupdateBelt();
    void CheckupdatePump();
    void MachineUpgradeStep(float dt);  // belt 2, 3, pump 2, 3, gear 2, 3, tank 2, 3
    void StopAllUpgrades() { UpgradeInProgress.fill(false); }

    static void Describe(PartBuilder<UpgradePart>& b);
    void ValidateLists(const LoadContext& ctx) const;

private:
    void CompleteUpgrade(size_t index);
    void RestoreCards(size_t machine);
    std::array<FigureText, kUpgrades.size()> timeLeftTexts_;  // UpgradeTimeLeft's captions
};

}  // namespace hf
