#pragma once
// The machines and their upgrades. A machine's row names its fields (BeltIcon, NameBeltTMP) and
// points at its timer and level in the shared state; an upgrade's row, in the order the upgrade
// step runs them, names its in-progress flag (UpgradeBelt2True) and its start handler
// (UpgradeBelt2), and holds the price, the length and the announcement's texts.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/state/SharedState.h"

namespace hf {

struct MachineRow {
    std::string_view key;  // "Belt"
    float* length;         // currentUpgradeBeltDelay: seconds the running upgrade takes
    float* elapsed;        // DelayUpgradeBelt
    int32_t* level;        // LevelBelt
    std::string_view Key() const { return key; }
};

inline constexpr std::array<MachineRow, 4> kMachines{{
    {"Belt", &SharedState::currentUpgradeBeltDelay, &SharedState::DelayUpgradeBelt, &SharedState::LevelBelt},
    {"Pump", &SharedState::currentUpgradePumpDelay, &SharedState::DelayUpgradePump, &SharedState::LevelPump},
    {"Gear", &SharedState::currentUpgradeGearDelay, &SharedState::DelayUpgradeGear, &SharedState::LevelGear},
    {"Tank", &SharedState::currentUpgradeTankDelay, &SharedState::DelayUpgradeTank, &SharedState::LevelTank},
}};

struct UpgradeRow {
    std::string_view key;           // machine and tier: "Belt2"
    size_t machine;                 // row of kMachines
    int tier;                       // the machine's level at completion
    std::string_view buttonSuffix;  // the tier-2 button and bar carry no number: ButtonUpgradeBelt
    int32_t price;
    float length;  // seconds
    std::string_view name;
    std::string_view effectText;
    int32_t machineSpeed;  // added to MachineSpeed at completion (the tank adds none)
    std::string_view Key() const { return key; }
};

inline constexpr std::array<UpgradeRow, 8> kUpgrades{{
    {"Belt2", 0, 2, "", 1000, 10, "Stone Belt", "Machine Speed : +1", 1},
    {"Belt3", 0, 3, "3", 5000, 20, "Iron Belt", "Machine Speed : +2", 2},
    {"Pump2", 1, 2, "", 1000, 10, "Stone Pump", "Machine Speed : +1", 1},
    {"Pump3", 1, 3, "3", 5000, 20, "Gold Pump", "Machine Speed : +2", 2},
    {"Gear2", 2, 2, "", 1000, 10, "Stone Gear", "Machine Speed : +1", 1},
    {"Gear3", 2, 3, "3", 5000, 20, "Gold Gear", "Machine Speed : +2", 2},
    {"Tank2", 3, 2, "", 1000, 10, "Stone Tank", "Honey Tank : +100", 0},
    {"Tank3", 3, 3, "3", 5000, 20, "Gold Tank", "Honey Tank : +200", 0},
}};

}  // namespace hf
