/*
 * Expands one list of constants into two tables in the same order, so entry i of the field
 * references and row i of the settings belong to the same constant. The rows go into the settings
 * table, Load copies the values in force into the static fields, and AchievementOfLevel looks up
 * those fields; until Load runs they hold the constants' own names.
 */
#include "game/frontend/GPGSIds.h"

#include "engine/scene/Codecs.h"
#include "engine/services/GameServices.h"

namespace hf {
namespace {

bool CheckId(std::string_view text, std::string& why) {
    return CheckServiceId(text, why);
}

struct IdRef {
    std::string* field;
    int level;  // the milestone an achievement belongs to; 0 for the leaderboard
};

// The level in the constant's name: "achievement_lv90" is 90.
constexpr int LevelOf(std::string_view name) {
    constexpr std::string_view prefix = "achievement_lv";
    if (name.substr(0, prefix.size()) != prefix) return 0;
    int level = 0;
    // Assumes digits up to the end of the name: "90" gives 9, then 9 * 10 + 0 = 90.
    for (const char c : name.substr(prefix.size())) level = level * 10 + (c - '0');
    return level;
}

#define HF_GPGS_REF(Name, Key) IdRef{&GPGSIds::Name, LevelOf(#Name)},
const std::array<IdRef, 11> kRefs{{HF_GPGS_IDS(HF_GPGS_REF)}};
#undef HF_GPGS_REF

}  // namespace

const std::array<SettingRow, 11>& GPGSIds::Rows() {
#define HF_GPGS_ROW(Name, Key) \
    SettingRow{Key, SettingKind::Text, #Name, 0, 0, "game-services identifier of " #Name, &CheckId},
    static const std::array<SettingRow, 11> rows{{HF_GPGS_IDS(HF_GPGS_ROW)}};
#undef HF_GPGS_ROW
    return rows;
}

void GPGSIds::Load(const Settings& settings) {
    for (size_t i = 0; i < kRefs.size(); ++i) *kRefs[i].field = settings.GetString(Rows()[i]);
}

const std::string& GPGSIds::AchievementOfLevel(int level) {
    static const std::string none;
    // The test against 0 keeps a request for level 0 from returning the leaderboard's identifier.
    for (const IdRef& r : kRefs)
        if (r.level != 0 && r.level == level) return *r.field;
    return none;
}

HF_DESCRIBE(GPGSIds, b) {
    b.ClassWideOnly();  // constants only: no scene holds one
#define HF_GPGS_STATIC(Name, Key) HF_STATIC(b, Name);
    HF_GPGS_IDS(HF_GPGS_STATIC)
#undef HF_GPGS_STATIC
}

void RegisterGPGSIdsSettings(SettingsTable& table) {
    table.Add(GPGSIds::Rows());
}

}  // namespace hf
