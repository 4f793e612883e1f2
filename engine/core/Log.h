#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// The debug log. Error lines go to standard error, and plain lines too when asked for (the
// game's chatter, "FlipXtrue" and "---> Hit: ", is for a developer); every line is also kept,
// so tests and the console can ask whether a line was written.
class Log {
public:
    struct Line {
        bool error;
        std::string text;
    };

    void Info(std::string_view text);
    void Error(std::string_view text);
    // Whether lines reach standard error at all, and whether plain ones do as well as errors.
    void SetEcho(bool on, bool plainLines = false) {
        echo_ = on;
        echoPlain_ = plainLines;
    }

    const std::vector<Line>& Lines() const { return lines_; }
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
    std::vector<Line> lines_;
    std::map<std::string, std::string> notices_;
    bool echo_ = true;
    bool echoPlain_ = false;
};

}  // namespace hf
