#include "game/GameSettings.h"

#include <array>

#include "game/frontend/GPGSIds.h"

namespace hf {

void RegisterGameSettings(SettingsTable& table) {
    static constexpr std::array kRows{kAutosaveSeconds, kDebug, kInterfaceScale};
    table.Add(kRows);
    RegisterGPGSIdsSettings(table);
}

}  // namespace hf
