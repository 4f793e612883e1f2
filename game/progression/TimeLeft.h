#pragma once
// The seconds a running research or upgrade still needs, as its bar's caption shows them:
// whole seconds rounded up, so "0 s left" is only ever the frame it completes in.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/Labels.h"

namespace hf {

// `units` still to go at `pace` units a second. The caption is made only when the whole
// seconds it shows change (or it is another label).
inline void WriteTimeLeft(const Handle<Text>& label, float units, float pace, FigureText& shown) {
    const float seconds = std::max(units, 0.0f) / std::max(pace, 1.0f);
    const auto whole = static_cast<int64_t>(std::min(std::ceil(seconds), 1e15f));
    char text[32];
    shown.Write(label, {}, static_cast<uint64_t>(whole), [&] {
        const auto end = std::to_chars(text, text + 16, whole).ptr;
        return std::string_view(text, static_cast<size_t>(std::copy_n(" s left", 7, end) - text));
    });
}

}  // namespace hf
