#pragma once
// The saved progress: the store's keys in the order the start-up reads them. Each key is the
// name of the controller's field that it holds; the table below is the one list of them, and
// the controller's schema takes its saved column from it when the controller is assembled.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/scene/Schema.h"
#include "engine/services/ProgressTransfer.h"
#include "engine/services/Settings.h"

namespace hf {

class Prefs;

// Each save is a fully synced commit: more often than once a second would sync every frame.
inline bool OffOrAtLeastASecond(std::string_view plain, std::string& why) {
    double seconds = 0;
    if (ParseNumber(plain, seconds) && (seconds == 0 || seconds >= 1)) return true;
    why = "must be 0 (no periodic save) or at least 1 second, not '" + std::string(plain) + "'";
    return false;
}

// The periodic save while the factory runs.
inline constexpr SettingRow kAutosaveSeconds{
    "autosaveSeconds",
    SettingKind::Float,
    "30",
    0,
    86400,
    "seconds between saves while the factory runs, at least 1; 0 turns the periodic save off",
    &OffOrAtLeastASecond};

// The saved keys in the order in which the start-up reads them; the three experience keys
// are the only floats.
inline constexpr std::array<ProgressKey, 49> kSavedKeys{{
    {"CheckReview"},
    {"BeeSpeed"},
    {"BeeDelivery"},
    {"targetExp", true},
    {"currentExp", true},
    {"showExp", true},
    {"Wallpaper"},
    {"WallpaperSky"},
    {"Wallpaperbuy2"},
    {"Wallpaperbuy3"},
    {"LevelBelt"},
    {"LevelPump"},
    {"LevelGear"},
    {"LevelTank"},
    {"HoneyTank"},
    {"TotolScore"},
    {"ProductUsed"},
    {"ProductPrice"},
    {"Level"},
    {"BeeLevel"},
    {"ProductLevel"},
    {"ResearchSpeed"},
    {"MachineSpeed"},
    {"Honey"},
    {"HoneyTotol"},
    {"EaringMoney"},
    {"Money"},
    {"StaffResearchSlot1"},
    {"StaffResearchSlot2"},
    {"StaffResearchSlot3"},
    {"StaffHire1"},
    {"StaffHire2"},
    {"StaffHire3"},
    {"StaffHire4"},
    {"StaffHire5"},
    {"StaffHire6"},
    {"StaffNumber"},
    {"getLv10"},
    {"getLv20"},
    {"getLv30"},
    {"getLv40"},
    {"getLv50"},
    {"getLv60"},
    {"getLv70"},
    {"getLv80"},
    {"getLv90"},
    {"getLv99"},
    {"Howtoplay"},
    {"DevilModeOffer"},
}};

struct SavedKey {
    std::string_view key;
    const FieldInfo* field;  // the field of the same name
    bool IsFloat() const { return field->codec->Kind() == "float"; }
};

// The time of the last save: whole seconds since 2024-01-01 00:00 UTC (game/away/TimeAway.h).
// It is not one of the saved keys, but it travels with them in exports.
inline constexpr ProgressKey kSaveTimeKey{"SaveTime"};
// The saved keys and the time of the save, as progress to export and import.
inline std::span<const ProgressKey> SavedProgressKeys() {
    static const auto keys = [] {
        std::array<ProgressKey, kSavedKeys.size() + 1> all{};
        std::copy(kSavedKeys.begin(), kSavedKeys.end(), all.begin());
        all.back() = kSaveTimeKey;
        return all;
    }();
    return keys;
}
// Gives the fields named by `keys` their places in the saved column of `type`, in the order
// of `keys`. A key that names no field, or a field of another kind than its row says, throws
// std::logic_error naming the key: a slip stops the game before any progress is written.
void MarkSavedFields(TypeInfo& type, std::span<const ProgressKey> keys);
// The saved fields of a type in the order of their places. A place given twice or skipped, or
// a saved field that is not an int or a float, throws std::logic_error naming the field.
std::vector<SavedKey> SavedFieldsOf(const TypeInfo& type);

// A component's saved fields from the store; a missing key leaves its field as it is.
void LoadSavedFields(std::span<const SavedKey> keys, Component& component, Prefs& prefs);
void SaveFields(std::span<const SavedKey> keys, Component& component, Prefs& prefs);

}  // namespace hf
