#pragma once
// Writing figures into text labels. A label's text is only replaced when it changes, so the
// window's cache of drawn texts stays valid from frame to frame.
#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"

namespace hf {

// `prefix` directly followed by `number`; nothing when the label is gone.
void WriteLabel(const Handle<Text>& label, std::string_view prefix, std::string_view number);
// An integer as a plain decimal number without separators.
void WriteLabel(const Handle<Text>& label, int32_t value);

}  // namespace hf
