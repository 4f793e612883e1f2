// Loading and saving the progress: the saved fields of the controller's schema, in the order
// their parts give them.
#include "game/state/SaveData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "engine/world/World.h"

namespace hf {
namespace {

[[noreturn]] void BadSavedField(const TypeInfo& type, const FieldInfo& f, const char* what) {
    throw std::logic_error(type.name + "'s saved field " + f.name + " " + what);
}

}  // namespace

std::vector<SavedKey> SavedFieldsOf(const TypeInfo& type) {
    std::vector<SavedKey> rows;
    for (const FieldInfo& f : type.fields) {
        if (f.savedOrder <= 0) continue;
        const std::string kind = f.codec->Kind();
        if (kind != "int" && kind != "float") BadSavedField(type, f, "is neither an int nor a float");
        rows.push_back(SavedKey{f.name, &f});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const SavedKey& a, const SavedKey& b) {
        return a.field->savedOrder < b.field->savedOrder;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field->savedOrder != static_cast<int>(i) + 1)
            BadSavedField(type, *rows[i].field, "shares or skips a place in the order of the saved keys");
    return rows;
}

std::span<const SavedKey> SavedKeys() {
    // A slip in a part's description stops the game at its first save or load, before any
    // progress could be written under the wrong order or lost.
    static const std::vector<SavedKey> rows = SavedFieldsOf(GameController::StaticType());
    return rows;
}

std::span<const ProgressKey> SavedProgressKeys() {
    static const std::vector<ProgressKey> keys = [] {
        std::vector<ProgressKey> out;
        for (const SavedKey& row : SavedKeys()) out.push_back({row.key, row.IsFloat()});
        return out;
    }();
    return keys;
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
