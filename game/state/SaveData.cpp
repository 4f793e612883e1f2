// Loading and saving the progress through one list of keys.
#include "game/state/SaveData.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/world/World.h"

namespace hf {
namespace {

constexpr std::array<std::string_view, 48> kKeyOrder{{
    "CheckReview",
    "BeeSpeed",
    "BeeDelivery",
    "targetExp",
    "currentExp",
    "showExp",
    "Wallpaper",
    "WallpaperSky",
    "Wallpaperbuy2",
    "Wallpaperbuy3",
    "LevelBelt",
    "LevelPump",
    "LevelGear",
    "LevelTank",
    "HoneyTank",
    "TotolScore",
    "ProductUsed",
    "ProductPrice",
    "Level",
    "BeeLevel",
    "ProductLevel",
    "ResearchSpeed",
    "MachineSpeed",
    "Honey",
    "HoneyTotol",
    "EaringMoney",
    "Money",
    "StaffResearchSlot1",
    "StaffResearchSlot2",
    "StaffResearchSlot3",
    "StaffHire1",
    "StaffHire2",
    "StaffHire3",
    "StaffHire4",
    "StaffHire5",
    "StaffHire6",
    "StaffNumber",
    "getLv10",
    "getLv20",
    "getLv30",
    "getLv40",
    "getLv50",
    "getLv60",
    "getLv70",
    "getLv80",
    "getLv90",
    "getLv99",
    "Howtoplay",
}};

std::array<SavedKey, 48> ResolveKeys() {
    std::array<SavedKey, 48> rows{};
    for (size_t i = 0; i < kKeyOrder.size(); ++i) {
        const FieldInfo* f = GameController::StaticType().FindField(kKeyOrder[i]);
        const std::string kind = f ? f->codec->Kind() : "";
        if (kind != "int" && kind != "float") {
            // A slip in this list or in the schema: better to stop at once than to lose a save.
            std::fprintf(stderr, "GameController has no int or float field for the saved key %.*s\n",
                         static_cast<int>(kKeyOrder[i].size()), kKeyOrder[i].data());
            std::abort();
        }
        rows[i] = SavedKey{kKeyOrder[i], f};
    }
    return rows;
}

}  // namespace

std::span<const SavedKey> SavedKeys() {
    static const std::array<SavedKey, 48> rows = ResolveKeys();
    return rows;
}

// A missing key leaves the field as it is: its current value is the default of the read.
void GameController::LoadSavedData() {
    Prefs& prefs = world().prefs;
    for (const SavedKey& row : SavedKeys()) {
        void* field = row.field->Address(this);
        if (row.IsFloat())
            *static_cast<float*>(field) = prefs.GetFloat(row.key, *static_cast<float*>(field));
        else
            *static_cast<int32_t*>(field) = prefs.GetInt(row.key, *static_cast<int32_t*>(field));
    }
}

void GameController::SaveAllData() {
    Prefs& prefs = world().prefs;
    for (const SavedKey& row : SavedKeys()) {
        const void* field = row.field->Address(this);
        if (row.IsFloat())
            prefs.SetFloat(row.key, *static_cast<const float*>(field));
        else
            prefs.SetInt(row.key, *static_cast<const int32_t*>(field));
    }
}

}  // namespace hf
