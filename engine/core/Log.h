#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

namespace hf {

// The debug log. Error lines go to standard error, and plain lines too when asked for (the
// game's chatter, "FlipXtrue" and "---> Hit: ", is for a developer); the newest lines are also
// kept (a ring of kKeptLines), so the console and tests can ask whether a line was written. A
// console or a test that asks about every line since the start keeps them all.
class Log {
public:
    struct Line {
        bool error;
        std::string text;
    };
    // About four simulated hours of a busy factory's lines.
    static constexpr size_t kKeptLines = 2000;

    Log() : keepAll_(keepAllByDefault_) {}

    void Info(std::string_view text);
    void Error(std::string_view text);
    // Whether lines reach standard error at all, and whether plain ones do as well as errors.
    void SetEcho(bool on, bool plainLines = false) {
        echo_ = on;
        echoPlain_ = plainLines;
    }
    // Every line from now on is kept (the console's log commands count them all).
    void KeepAll() { keepAll_ = true; }
    // Logs made from now on keep every line (a test run's).
    static void KeepAllByDefault() { keepAllByDefault_ = true; }

    const std::deque<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

    // Warnings for the player, shown on screen (the window draws them as a strip) until
    // cleared; one per source, e.g. "progress". An empty text clears the source's notice.
    void SetNotice(const std::string& source, std::string text) {
        if (text.empty())
            notices_.erase(source);
        else
            notices_[source] = std::move(text);
    }
    const std::map<std::string, std::string>& Notices() const { return notices_; }

private:
    void Write(bool error, std::string_view text);
    std::deque<Line> lines_;
    std::map<std::string, std::string> notices_;
    bool echo_ = true;
    bool echoPlain_ = false;
    bool keepAll_;
    static inline bool keepAllByDefault_ = false;
};

}  // namespace hf
