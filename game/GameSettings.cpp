#include "game/GameSettings.h"

#include <array>

namespace hf {

void RegisterGameSettings(SettingsTable& table) {
    static constexpr std::array kRows{kAutosaveSeconds, kDebug};
    table.Add(kRows);
}

}  // namespace hf
