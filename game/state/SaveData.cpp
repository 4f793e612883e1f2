// Loading and saving the progress: the saved fields of the controller's schema, in the order
// of the table of saved keys.
#include "game/state/SaveData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace hf {
namespace {

// Saved fields pass through here in a fixed order. MarkSavedFields numbers the schema fields from
// a key table, SavedFieldsOf turns those numbers into a sorted, checked list, and LoadSavedFields
// and SaveFields walk that list between a component and the store. The kind checks in the first
// two steps are what the pointer casts in the last two rely on.
[[noreturn]] void BadSavedField(const TypeInfo& type, const FieldInfo& f, const char* what) {
    throw std::logic_error(type.name + "'s saved field " + f.name + " " + what);
}

}  // namespace

void MarkSavedFields(TypeInfo& type, std::span<const ProgressKey> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const ProgressKey& key = keys[i];
        auto field = std::find_if(type.fields.begin(), type.fields.end(),
                                  [&](const FieldInfo& f) { return f.name == key.name; });
        if (field == type.fields.end())
            throw std::logic_error(type.name + " has no field for the saved key " + std::string(key.name));
        if ((field->codec->Kind() == "float") != key.isFloat)
            BadSavedField(type, *field, key.isFloat ? "is saved as a float but is not one" : "is a float");
        // Places start at 1 because SavedFieldsOf takes 0 or less as not saved.
        field->savedOrder = static_cast<int>(i) + 1;
    }
}

std::vector<SavedKey> SavedFieldsOf(const TypeInfo& type) {
    std::vector<SavedKey> rows;
    for (const FieldInfo& f : type.fields) {
        if (f.savedOrder <= 0) continue;
        const std::string kind = f.codec->Kind();
        if (kind != "int" && kind != "float") BadSavedField(type, f, "is neither an int nor a float");
        // The row points into type.fields, so the list holds only while that vector is neither
        // changed nor destroyed.
        rows.push_back(SavedKey{f.name, &f});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const SavedKey& a, const SavedKey& b) {
        return a.field->savedOrder < b.field->savedOrder;
    });
    // After sorting, places must run 1, 2, 3 and so on: 1, 2, 2 fails at the third row, and 1, 3
    // at the second.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].field->savedOrder != static_cast<int>(i) + 1)
            BadSavedField(type, *rows[i].field, "shares or skips a place in the order of the saved keys");
    return rows;
}

void LoadSavedFields(std::span<const SavedKey> keys, Component& component, Prefs& prefs) {
    for (const SavedKey& row : keys) {
        void* field = row.field->Address(&component);
        if (row.IsFloat())
            *static_cast<float*>(field) = prefs.GetFloat(row.key, *static_cast<float*>(field));
        else
            *static_cast<int32_t*>(field) = prefs.GetInt(row.key, *static_cast<int32_t*>(field));
    }
}

// Makes no Commit call itself.
void SaveFields(std::span<const SavedKey> keys, Component& component, Prefs& prefs) {
    for (const SavedKey& row : keys) {
        const void* field = row.field->Address(&component);
        if (row.IsFloat())
            prefs.SetFloat(row.key, *static_cast<const float*>(field));
        else
            prefs.SetInt(row.key, *static_cast<const int32_t*>(field));
    }
}

}  // namespace hf
