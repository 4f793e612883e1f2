#pragma once
// The settings the game reads. Each row is declared once, beside the code that reads it; the
// application adds them all to the run's table at start-up, so --help lists them and every
// value given is checked.
#include "engine/services/Settings.h"

namespace hf {

void RegisterGameSettings(SettingsTable& table);

}  // namespace hf
