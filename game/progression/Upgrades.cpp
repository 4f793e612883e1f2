// Machine upgrades: belt, pump, gear and tank, two tiers each, each machine on its own timer.
#include "game/progression/Upgrades.h"

#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/progression/TimeLeft.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

using G = UpgradePart;  // the part described here

constexpr size_t kLevelCards = 3;  // one per level 1 to 3

// One field per upgrade row named prefix + machine + middle + tail, where the tail is the row's
// button suffix ("" or "3") or, for the pictures, its tier.
template <class E>
void AddTierFields(PartBuilder<UpgradePart>& b, std::array<E, kUpgrades.size()> UpgradePart::*member,
                   const char* prefix, const char* middle, bool tierTail) {
    for (size_t i = 0; i < kUpgrades.size(); ++i) {
        const UpgradeRow& row = kUpgrades[i];
        std::string name = std::string(prefix) + std::string(kMachines[row.machine].key) + middle;
        name += tierTail ? std::to_string(row.tier) : std::string(row.buttonSuffix);
        b.FieldAt<E>(name, [member, i](G& g) -> E& { return (g.*member)[i]; });
    }
}

size_t IndexOf(const UpgradeRow& row) {
    return static_cast<size_t>(&row - kUpgrades.data());
}

}  // namespace

void UpgradePart::Describe(PartBuilder<UpgradePart>& b) {
    AddNumberedFields(b, "Upgrade", &G::UpgradeInProgress, "True", kUpgrades);
    AddTierFields(b, &G::UpgradeButton, "ButtonUpgrade", "", false);
    AddTierFields(b, &G::UpgradeTimeLeft, "TimeLeftUpgrade", "", false);
    AddTierFields(b, &G::UpgradeBarHolder, "sliderUpgrade", "Object", false);
    AddTierFields(b, &G::UpgradeBar, "sliderUpgrade", "", false);
    AddTierFields(b, &G::UpgradePicture, "imageUpgrade", "", true);
    AddNumberedFields(b, "", &G::MachineIcon, "Icon", kMachines);
    HF_NUMBERED(b, PopupNewUpgrade, kMachines);
    AddNumberedFields(b, "Name", &G::MachineName, "TMP", kMachines);
    AddNumberedFields(b, "Machine", &G::MachineEffect, "SpeedTMP", kMachines);
    AddNumberedOps(b, kUpgradeHandlerPrefix, &G::StartUpgrade, kUpgrades);
    HF_OP(b, CheckupdateTank);
    HF_OP(b, CheckupdateGear);
    HF_OP(b, CheckupdateBelt);
    HF_OP(b, CheckupdatePump);
}

void UpgradePart::ValidateLists(const LoadContext& ctx) const {
    for (size_t m = 0; m < kMachines.size(); ++m) {
        const size_t n = MachineIcon[m].size();
        if (n != 0 && n != kLevelCards)
            ctx.Fail(std::string(kMachines[m].key) + "Icon must list " + std::to_string(kLevelCards) +
                     " level cards, it lists " + std::to_string(n));
    }
}

// A machine already at the tier or above (devil mode leaves all four at level 4) is not
// upgraded: a tier-2 belt would drop a level-4 belt to level 2.
void UpgradePart::StartUpgrade(const UpgradeRow& row) {
    const MachineRow& machine = kMachines[row.machine];
    if (*machine.level >= row.tier || SharedState::Money < row.price) {
        SoundNomoney::PlaySoundNomoney();
        return;
    }
    const size_t i = IndexOf(row);
    AddWrapped(SharedState::Money, -static_cast<int64_t>(row.price));
    UpgradeInProgress[i] = true;
    SetShown(UpgradeButton[i], false);
    SetShown(UpgradeBarHolder[i], true);
    *machine.length = row.length;
    *machine.elapsed = 0;
    WriteTimeLeft(UpgradeTimeLeft[i], row.length, 1, timeLeftTexts_[i]);
    SoundBuyManager::PlaySoundBuy();
}

// The test comes before the advance: completion comes in the first frame after the elapsed
// time has reached the length. Staff play no part here.
void UpgradePart::MachineUpgradeStep(float dt) {
    if (!AnySet(UpgradeInProgress)) return;
    for (size_t i = 0; i < kUpgrades.size(); ++i) {
        if (!UpgradeInProgress[i]) continue;
        const MachineRow& machine = kMachines[kUpgrades[i].machine];
        if (*machine.length > *machine.elapsed) {
            *machine.elapsed += dt;
            if (Slider* bar = UpgradeBar[i].Get()) bar->SetValue(*machine.elapsed);
            WriteTimeLeft(UpgradeTimeLeft[i], *machine.length - *machine.elapsed, 1, timeLeftTexts_[i]);
        } else {
            CompleteUpgrade(i);
        }
    }
}

void UpgradePart::CompleteUpgrade(size_t index) {
    const UpgradeRow& row = kUpgrades[index];
    const size_t m = row.machine;
    SetShown(PopupNewUpgrade[m], true);
    ShowOne(MachineIcon[m], static_cast<size_t>(row.tier - 1));
    for (size_t j = 0; j < kUpgrades.size(); ++j)
        if (kUpgrades[j].machine == m) SetShown(UpgradePicture[j], j == index);
    WriteLabel(MachineName[m], {}, row.name);
    WriteLabel(MachineEffect[m], {}, row.effectText);
    SetShown(UpgradeButton[index], true);
    SetShown(UpgradeBarHolder[index], false);
    *kMachines[m].level = row.tier;
    AddWrapped(SharedState::MachineSpeed, row.machineSpeed);
    SoundGetnew::PlaySoundGetnew();
    UpgradeInProgress[index] = false;
}

// The level card of the loaded level; level 4 (devil mode) counts as fully upgraded, so no buy
// button is left to make the machine worse.
void UpgradePart::RestoreCards(size_t machine) {
    const int32_t level = *kMachines[machine].level;
    if (level < 2 || level > 4) return;
    ShowOne(MachineIcon[machine], level == 2 ? 1 : 2);
}

void UpgradePart::CheckupdateBelt() {
    RestoreCards(0);
}
void UpgradePart::CheckupdatePump() {
    RestoreCards(1);
}
void UpgradePart::CheckupdateGear() {
    RestoreCards(2);
}
void UpgradePart::CheckupdateTank() {
    RestoreCards(3);
}

}  // namespace hf
