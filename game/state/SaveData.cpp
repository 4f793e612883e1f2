// Loading and saving the progress: the saved fields of the controller's schema, in the order
// their parts give them.
#include "game/state/SaveData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/world/World.h"

namespace hf {
namespace {

// A slip in a part's description (a place given twice or skipped, a saved field that is no
// number): better to stop at once than to lose a save.
[[noreturn]] void BadSavedField(const FieldInfo& f, const char* what) {
    std::fprintf(stderr, "GameController's saved field %s %s\n", f.name.c_str(), what);
    std::abort();
}

// The saved fields of the schema, in the order of their places.
std::vector<SavedKey> ResolveKeys() {
    std::vector<SavedKey> rows;
    for (const FieldInfo& f : GameController::StaticType().fields) {
        if (f.savedOrder <= 0) continue;
        const std::string kind = f.codec->Kind();
        if (kind != "int" && kind != "float") BadSavedField(f, "is neither an int nor a float");
        rows.push_back(SavedKey{f.name, &f});
    }
    std::sort(rows.begin(), rows.end(),
              [](const SavedKey& a, const SavedKey& b) { return a.field->savedOrder < b.field->savedOrder; });
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field->savedOrder != static_cast<int>(i) + 1)
            BadSavedField(*rows[i].field, "shares or skips a place in the order of the saved keys");
    return rows;
}

}  // namespace

std::span<const SavedKey> SavedKeys() {
    static const std::vector<SavedKey> rows = ResolveKeys();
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

// Leaving through the menu is not the only way out: closing the window and losing focus save too.
void GameController::OnApplicationQuit() {
    SaveAllData();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

}  // namespace hf
