/*
 * Checks service identifiers and formats UTC dates, with no state of its own.
 */
#include "engine/services/GameServices.h"

#include <chrono>
#include <cstdio>

namespace hf {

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
        // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative and would pass
        // for control characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            why = "must not hold control characters";
            return false;
        }
    }
    return true;
}

std::string ServiceDate(int64_t secondsSince1970) {
    using namespace std::chrono;
    // Rounds down, not towards zero, so -1 falls on 1969-12-31 and not on 1970-01-01.
    const sys_days day = floor<days>(sys_seconds{seconds{secondsSince1970}});
    const year_month_day ymd{day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return buffer;
}

}  // namespace hf
