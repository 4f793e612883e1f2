#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hf {

// The debug log. Plain and error lines go to standard error; every line is also kept, so
// tests and the console can ask whether a line was written.
class Log {
public:
    struct Line {
        bool error;
        std::string text;
    };

    void Info(std::string_view text);
    void Error(std::string_view text);
    void SetEcho(bool on) { echo_ = on; }

    const std::vector<Line>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    void Write(bool error, std::string_view text);
    std::vector<Line> lines_;
    bool echo_ = true;
};

}  // namespace hf
