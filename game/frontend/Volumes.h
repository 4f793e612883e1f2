#pragma once
// The stored volumes, as both scenes read them: a value that is not a finite number (a store
// edited by hand, or written by a faulty build) reads as 0, and every volume is used in 0 to 1.
// The stored value itself is left as it is.
#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/prefs/Prefs.h"

namespace hf {

inline float UsableVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

inline float StoredVolume(const Prefs& prefs, std::string_view key) {
    return UsableVolume(prefs.GetFloat(key));
}

}  // namespace hf
