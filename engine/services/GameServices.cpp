/*
 * Checks the identifiers that name achievements and leaderboards, and formats a time as its UTC
 * day. CheckServiceId tests emptiness, length, control bytes and then the UTF-8 form, and the
 * first test that fails sets the reason. Nothing here keeps state, so the calls need no order.
 */
#include "engine/services/GameServices.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace hf {
namespace {

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF. An identifier goes into JSON (exports) and onto the screen as text.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        uint32_t cp = 0, least = 0;
        if (b < 0x80) {
            ++i;
            continue;
        }
        // 0x80 to 0xbf are continuation bytes, 0xc0 and 0xc1 could only begin overlong forms, and
        // from 0xf5 on the value would pass U+10FFFF, so none of them may lead.
        if (b >= 0xc2 && b <= 0xdf) {
            length = 2, cp = b & 0x1f, least = 0x80;
        } else if (b >= 0xe0 && b <= 0xef) {
            length = 3, cp = b & 0x0f, least = 0x800;
        } else if (b >= 0xf0 && b <= 0xf4) {
            length = 4, cp = b & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3f);
        }
        // The bytes e0 80 80 decode to 0, below the 0x800 a three-byte form needs; ed a0 80
        // decodes to 0xd800, a surrogate.
        if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
        i += length;
    }
    return true;
}

}  // namespace

bool CheckServiceId(std::string_view id, std::string& why) {
    if (id.empty()) {
        why = "must not be empty";
        return false;
    }
    if (id.size() > kMaxServiceIdLength) {
        why = "must be at most " + std::to_string(kMaxServiceIdLength) + " characters, not " +
              std::to_string(id.size());
        return false;
    }
    for (const char c : id) {
        // Where char is signed, the bytes of non-ASCII text are negative and would pass for
        // control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            why = "must not hold control characters";
            return false;
        }
    }
    if (!IsUtf8(id)) {
        why = "must be UTF-8 text";
        return false;
    }
    return true;
}

std::string ServiceDate(int64_t secondsSince1970) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so -1 gives 1969-12-31 and not 1970-01-01.
    const sys_days day = floor<days>(sys_seconds{seconds{secondsSince1970}});
    const year_month_day ymd{day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

}  // namespace hf
