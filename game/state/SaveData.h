#pragma once
// The saved progress: the store's keys in the order the start-up reads them. Each key is
// the name of the controller's field that it holds, found through the schema, so a field's
// name is spelled in one place only.
#include <span>
#include <string_view>

#include "engine/scene/Schema.h"
#include "game/state/GameController.h"

namespace hf {

struct SavedKey {
    std::string_view key;
    const FieldInfo* field;  // GameController's field of the same name
    bool IsFloat() const { return field->codec->Kind() == "float"; }
};

// The 48 keys in the order in which the start-up reads them.
std::span<const SavedKey> SavedKeys();

}  // namespace hf
