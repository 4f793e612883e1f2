#pragma once
// The identifiers of the game-services objects: ten achievements and one leaderboard. Their
// values are settings (one row each, named "GPGSIds.<constant>"), checked when they are given
// and copied into the class-wide fields by Load() when a scene that uses them starts.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "engine/services/Settings.h"

namespace hf {

// clang-format off
#define HF_GPGS_IDS(X)                                           \
    /* constant                 setting key */                   \
    X(achievement_lv10,         "GPGSIds.achievement_lv10")       \
    X(achievement_lv20,         "GPGSIds.achievement_lv20")       \
    X(achievement_lv30,         "GPGSIds.achievement_lv30")       \
    X(achievement_lv40,         "GPGSIds.achievement_lv40")       \
    X(achievement_lv50,         "GPGSIds.achievement_lv50")       \
    X(achievement_lv60,         "GPGSIds.achievement_lv60")       \
    X(achievement_lv70,         "GPGSIds.achievement_lv70")       \
    X(achievement_lv80,         "GPGSIds.achievement_lv80")       \
    X(achievement_lv90,         "GPGSIds.achievement_lv90")       \
    X(achievement_lv99,         "GPGSIds.achievement_lv99")       \
    X(leaderboard_leaderboards, "GPGSIds.leaderboard_leaderboards")
// clang-format on

class GPGSIds final : public Component {
    HF_COMPONENT(GPGSIds)
public:
#define HF_GPGS_FIELD(Name, Key) static inline std::string Name = #Name;
    HF_GPGS_IDS(HF_GPGS_FIELD)
#undef HF_GPGS_FIELD

    // The settings rows, in list order; the defaults are plain placeholders (the constants'
    // own names), for a local profile that needs no registered identifiers.
    static const std::array<SettingRow, 11>& Rows();
    // Copies the values in force into the fields.
    static void Load(const Settings& settings);
    // The achievement of a milestone level (10, 20 ... 90, 99); the empty string for others.
    static const std::string& AchievementOfLevel(int level);
};

void RegisterGPGSIdsSettings(SettingsTable& table);

}  // namespace hf
