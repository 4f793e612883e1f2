#include "engine/core/Log.h"

#include <cstdio>

namespace hf {

void Log::Info(std::string_view text) {
    Write(false, text);
}
void Log::Error(std::string_view text) {
    Write(true, text);
}

void Log::Write(bool error, std::string_view text) {
    // Keep a bounded history: a long idle session must not grow the log without end.
    constexpr size_t kKeep = 100000;
    if (lines_.size() >= kKeep) lines_.erase(lines_.begin(), lines_.begin() + kKeep / 2);
    lines_.push_back(Line{error, std::string(text)});
    if (echo_ && (error || echoPlain_))
        std::fprintf(stderr, "%s%.*s\n", error ? "error: " : "", static_cast<int>(text.size()), text.data());
}

bool Log::Contains(std::string_view text) const {
    for (const Line& l : lines_)
        if (l.text == text) return true;
    return false;
}

}  // namespace hf
