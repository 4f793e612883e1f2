#include "engine/services/GameServices.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace hf {
namespace {

// The code points of well-formed UTF-8, or nothing: no stray continuation bytes, no overlong
// forms, no surrogates, nothing beyond U+10FFFF. An identifier goes into JSON (exports) and
// onto the screen as text.
std::optional<std::vector<char32_t>> CodePoints(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0, least = 0;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2, cp = b & 0x1f, least = 0x80;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3, cp = b & 0x0f, least = 0x800;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4, cp = b & 0x07, least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3f);
        }
        if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return std::nullopt;
        out.push_back(cp);
        i += length;
    }
    return out;
}

// C0, DEL and C1: none of them is text a service or a screen can show.
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7f && cp <= 0x9f);
}

}  // namespace

bool CheckServiceId(std::string_view id, std::string& why) {
    if (id.empty()) {
        why = "must not be empty";
        return false;
    }
    const std::optional<std::vector<char32_t>> characters = CodePoints(id);
    if (!characters) {
        why = "must be UTF-8 text";
        return false;
    }
    if (characters->size() > kMaxServiceIdLength) {
        why = "must be at most " + std::to_string(kMaxServiceIdLength) + " characters, not " +
              std::to_string(characters->size());
        return false;
    }
    if (std::any_of(characters->begin(), characters->end(), IsControl)) {
        why = "must not hold control characters";
        return false;
    }
    return true;
}

std::string ServiceDate(int64_t secondsSince1970) {
    using namespace std::chrono;
    const sys_days day = floor<days>(sys_seconds{seconds{secondsSince1970}});
    const year_month_day ymd{day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

}  // namespace hf
