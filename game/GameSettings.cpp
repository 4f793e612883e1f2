#include "game/GameSettings.h"

#include <array>

namespace hf {

void RegisterGameSettings(SettingsTable& table) {
    static constexpr std::array kRows{kAutosaveSeconds};
    table.Add(kRows);
}

}  // namespace hf
