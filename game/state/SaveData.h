#pragma once
// The saved progress: one row per key of the store, naming the field it holds.
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "game/state/GameController.h"

namespace hf {

// A saved field: a class-wide integer or float, or an integer of the controller object.
using SavedField = std::variant<int32_t*, float*, int32_t GameController::*>;

struct SavedKey {
    std::string_view key;
    SavedField field;
};

// The 48 keys in the order in which the start-up reads them.
std::span<const SavedKey> SavedKeys();

}  // namespace hf
