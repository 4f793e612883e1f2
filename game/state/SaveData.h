#pragma once
// The saved progress: the store's keys in the order the start-up reads them. Each key is the
// name of the controller's field that it holds; which fields are saved, and at which place, is
// a column of the schema that each part fills in its description.
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Schema.h"
#include "engine/services/ProgressTransfer.h"
#include "game/state/GameController.h"

namespace hf {

struct SavedKey {
    std::string_view key;
    const FieldInfo* field;  // GameController's field of the same name
    bool IsFloat() const { return field->codec->Kind() == "float"; }
};

// The saved keys (48) in the order in which the start-up reads them.
std::span<const SavedKey> SavedKeys();
// The same keys as progress to export and import.
std::span<const ProgressKey> SavedProgressKeys();
// The saved fields of a type in the order of their places. A place given twice or skipped, or
// a saved field that is not an int or a float, throws std::logic_error naming the field.
std::vector<SavedKey> SavedFieldsOf(const TypeInfo& type);

}  // namespace hf
