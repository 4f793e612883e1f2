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
    // A long session must not grow the log without end: the oldest line makes room.
    if (!keepAll_ && lines_.size() >= kKeptLines) lines_.pop_front();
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
