#pragma once
// The settings the game reads. Each row is declared here once; the application adds them to
// the run's table at start-up, so --help lists them and every value given is checked.
#include <string>
#include <string_view>

#include "engine/core/Numbers.h"
#include "engine/services/Settings.h"

namespace hf {

// Each save is a fully synced commit: more often than once a second would sync every frame.
inline bool OffOrAtLeastASecond(std::string_view plain, std::string& why) {
    double seconds = 0;
    if (ParseNumber(plain, seconds) && (seconds == 0 || seconds >= 1)) return true;
    why = "must be 0 (no periodic save) or at least 1 second, not '" + std::string(plain) + "'";
    return false;
}

inline constexpr SettingRow kAutosaveSeconds{
    "autosaveSeconds",
    SettingKind::Float,
    "30",
    0,
    86400,
    "seconds between saves while the factory runs, at least 1; 0 turns the periodic save off",
    &OffOrAtLeastASecond};

// `--debug` on the command line is `--set debug=true`.
inline constexpr SettingRow kDebug{"debug", SettingKind::Bool,
                                   "false", 0,
                                   0,       "shows the factory's developer panel (test and reset buttons)"};

// The interface's size on screen in percent of its logical size: the window's size, for
// high-density screens or for reading. The options slider changes it at once.
inline constexpr SettingRow kInterfaceScale{
    "interfaceScale",
    SettingKind::Int,
    "100",
    75,
    200,
    "percent of the logical screen: the window's size (the options slider changes it at once)"};

void RegisterGameSettings(SettingsTable& table);

}  // namespace hf
