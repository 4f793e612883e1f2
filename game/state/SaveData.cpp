// Loading and saving the progress through one table of keys.
#include "game/state/SaveData.h"

#include <array>

#include "engine/core/World.h"

namespace hf {
namespace {

using G = GameController;

const std::array<SavedKey, 48> kSavedKeys{{
    {"CheckReview", &G::CheckReview},
    {"BeeSpeed", &G::BeeSpeed},
    {"BeeDelivery", &G::BeeDelivery},
    {"targetExp", &G::targetExp},
    {"currentExp", &G::currentExp},
    {"showExp", &G::showExp},
    {"Wallpaper", &G::Wallpaper},
    {"WallpaperSky", &G::WallpaperSky},
    {"Wallpaperbuy2", &G::Wallpaperbuy2},
    {"Wallpaperbuy3", &G::Wallpaperbuy3},
    {"LevelBelt", &G::LevelBelt},
    {"LevelPump", &G::LevelPump},
    {"LevelGear", &G::LevelGear},
    {"LevelTank", &G::LevelTank},
    {"HoneyTank", &G::HoneyTank},
    {"TotolScore", &G::TotolScore},
    {"ProductUsed", &G::ProductUsed},
    {"ProductPrice", &G::ProductPrice},
    {"Level", &G::Level},
    {"BeeLevel", &G::BeeLevel},
    {"ProductLevel", &G::ProductLevel},
    {"ResearchSpeed", &G::ResearchSpeed},
    {"MachineSpeed", &G::MachineSpeed},
    {"Honey", &G::Honey},
    {"HoneyTotol", &G::HoneyTotol},
    {"EaringMoney", &G::EaringMoney},
    {"Money", &G::Money},
    {"StaffResearchSlot1", &G::StaffResearchSlot1},
    {"StaffResearchSlot2", &G::StaffResearchSlot2},
    {"StaffResearchSlot3", &G::StaffResearchSlot3},
    {"StaffHire1", &G::StaffHire1},
    {"StaffHire2", &G::StaffHire2},
    {"StaffHire3", &G::StaffHire3},
    {"StaffHire4", &G::StaffHire4},
    {"StaffHire5", &G::StaffHire5},
    {"StaffHire6", &G::StaffHire6},
    {"StaffNumber", &G::StaffNumber},
    {"getLv10", &G::getLv10},
    {"getLv20", &G::getLv20},
    {"getLv30", &G::getLv30},
    {"getLv40", &G::getLv40},
    {"getLv50", &G::getLv50},
    {"getLv60", &G::getLv60},
    {"getLv70", &G::getLv70},
    {"getLv80", &G::getLv80},
    {"getLv90", &G::getLv90},
    {"getLv99", &G::getLv99},
    {"Howtoplay", &G::Howtoplay},
}};

// The field of a row as a plain integer or float of this controller.
std::variant<int32_t*, float*> Resolve(const SavedField& field, GameController& gc) {
    if (const auto* member = std::get_if<int32_t GameController::*>(&field)) return &(gc.*(*member));
    if (const auto* f = std::get_if<float*>(&field)) return *f;
    return std::get<int32_t*>(field);
}

}  // namespace

std::span<const SavedKey> SavedKeys() {
    return kSavedKeys;
}

// A missing key leaves the field as it is: its current value is the default of the read.
void GameController::LoadSavedData() {
    Prefs& prefs = world().prefs;
    for (const SavedKey& row : kSavedKeys) {
        const auto field = Resolve(row.field, *this);
        if (auto* const* i = std::get_if<int32_t*>(&field))
            **i = prefs.GetInt(row.key, **i);
        else if (auto* const* f = std::get_if<float*>(&field))
            **f = prefs.GetFloat(row.key, **f);
    }
}

void GameController::SaveAllData() {
    Prefs& prefs = world().prefs;
    for (const SavedKey& row : kSavedKeys) {
        const auto field = Resolve(row.field, *this);
        if (auto* const* i = std::get_if<int32_t*>(&field))
            prefs.SetInt(row.key, **i);
        else if (auto* const* f = std::get_if<float*>(&field))
            prefs.SetFloat(row.key, **f);
    }
}

}  // namespace hf
