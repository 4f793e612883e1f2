#pragma once
// The seconds a running research or upgrade still needs, as its bar's caption shows them:
// whole seconds rounded up, so "0 s left" is only ever the frame it completes in.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"

namespace hf {

// `units` still to go at `pace` units a second; the label is written only when it changes.
inline void WriteTimeLeft(const Handle<Text>& label, float units, float pace) {
    Text* t = label.Get();
    if (!t) return;
    const float seconds = std::max(units, 0.0f) / std::max(pace, 1.0f);
    char text[32];
    const auto end =
        std::to_chars(text, text + 16, static_cast<int64_t>(std::min(std::ceil(seconds), 1e15f))).ptr;
    const std::string_view shown(text, static_cast<size_t>(std::copy_n(" s left", 7, end) - text));
    if (t->text != shown) t->text.assign(shown);
}

}  // namespace hf
