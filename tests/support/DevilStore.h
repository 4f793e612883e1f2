#pragma once
// A saved factory at its strongest in devil mode, for the time-away tests and benchmarks: every
// machine at level 4, bee 13, product 10, machine speed 11, the devil wallpaper, staff hired.
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/prefs/Prefs.h"

namespace hf::testing {

inline constexpr std::pair<std::string_view, int32_t> kDevilStore[] = {
    {"WallpaperSky", 1},
    {"Wallpaper", 3},
    {"Wallpaperbuy2", 1},
    {"Wallpaperbuy3", 1},
    {"LevelBelt", 4},
    {"LevelPump", 4},
    {"LevelGear", 4},
    {"LevelTank", 4},
    {"HoneyTank", 999},
    {"MachineSpeed", 11},
    {"BeeLevel", 13},
    {"ProductLevel", 10},
    {"BeeSpeed", 13},
    {"BeeDelivery", 13},
    {"ProductUsed", 100},
    {"ProductPrice", 100},
    {"Level", 150},
    {"Money", 250000},
    {"TotolScore", 400000},
    {"Howtoplay", 1},
    {"StaffHire1", 1},
    {"StaffHire2", 1},
    {"StaffHire3", 1},
    {"StaffNumber", 3},
    {"StaffResearchSlot1", 1},
    {"StaffResearchSlot2", 2},
    {"StaffResearchSlot3", 3},
    {"ResearchSpeed", 4},
    {"getLv10", 1},
    {"getLv20", 1},
    {"getLv30", 1},
    {"getLv40", 1},
    {"getLv50", 1},
    {"getLv60", 1},
    {"getLv70", 1},
    {"getLv80", 1},
    {"getLv90", 1},
    {"getLv99", 1},
};

// `level` below 150 with the milestones not yet granted leaves cards to open while it plays.
inline void WriteDevilStore(Prefs& prefs, int32_t level = 150) {
    for (const auto& [key, value] : kDevilStore) prefs.SetInt(key, value);
    if (level != 150) {
        prefs.SetInt("Level", level);
        for (const std::string_view key : {"getLv10", "getLv20", "getLv30", "getLv40", "getLv50", "getLv60",
                                           "getLv70", "getLv80", "getLv90", "getLv99"})
            prefs.SetInt(key, 0);
    }
    prefs.SetFloat("targetExp", 100);
    prefs.Commit();
}

}  // namespace hf::testing
