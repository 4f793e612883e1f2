#pragma once
// The machine upgrades, one row per machine and tier in the order the upgrade step runs them:
// the row's key names its in-progress flag (UpgradeBelt2True) and its start handler
// (UpgradeBelt2), and the row holds the price, the length and the announcement's texts.
#include <array>
#include <cstdint>
#include <string_view>

namespace hf {

struct UpgradeRow {
    std::string_view key;  // machine and tier: "Belt2"
    int tier;              // the machine's level at completion
    int32_t price;
    float length;  // seconds
    std::string_view name;
    std::string_view effectText;
    int32_t machineSpeed;  // added to MachineSpeed at completion (the tank adds none)
    std::string_view Key() const { return key; }
};

inline constexpr std::array<UpgradeRow, 8> kUpgrades{{
    {"Belt2", 2, 1000, 10, "Stone Belt", "Machine Speed : +1", 1},
    {"Belt3", 3, 5000, 20, "Iron Belt", "Machine Speed : +2", 2},
    {"Pump2", 2, 1000, 10, "Stone Pump", "Machine Speed : +1", 1},
    {"Pump3", 3, 5000, 20, "Gold Pump", "Machine Speed : +2", 2},
    {"Gear2", 2, 1000, 10, "Stone Gear", "Machine Speed : +1", 1},
    {"Gear3", 3, 5000, 20, "Gold Gear", "Machine Speed : +2", 2},
    {"Tank2", 2, 1000, 10, "Stone Tank", "Honey Tank : +100", 0},
    {"Tank3", 3, 5000, 20, "Gold Tank", "Honey Tank : +200", 0},
}};

}  // namespace hf
