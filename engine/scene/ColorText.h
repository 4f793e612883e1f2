#pragma once
// Colours as text, in hexadecimal: read as "#RRGGBB" or "#RRGGBBAA", written as "#RRGGBB" (the
// form of scene files and the console).
#include <string>

#include "engine/core/Math.h"

namespace hf {

Color ParseColor(const std::string& text, bool& ok);
std::string FormatColor(Color c);

}  // namespace hf
