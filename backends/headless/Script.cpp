/*
 * Feeds a script to the console line by line and turns the results into an exit code and a quit
 * flag. ReadLine cuts the stream into bounded lines, and RunScriptLines numbers them, executes
 * each and reports what went wrong. A failed expectation is noted and the script goes on; an
 * unreadable line or a script error stops it at once, and so does a quit.
 */
#include "backends/headless/Script.h"

#include <istream>
#include <ostream>
#include <string>

#include "backends/headless/Console.h"

namespace hf {
namespace {

enum class LineRead { Line, End, TooLong, NotText };

// One line without its newline, at most kMaxScriptLine characters. A NUL byte means the
// file is no text (`--script /dev/zero` would otherwise be one endless line).
LineRead ReadLine(std::istream& in, std::string& line) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        // The newline is tested before the length, so a line of exactly kMaxScriptLine characters
        // passes and one more character makes it TooLong.
        if (c == '\n') return LineRead::Line;
        if (c == '\0') return LineRead::NotText;
        if (line.size() == kMaxScriptLine) return LineRead::TooLong;
        line.push_back(c);
    }
    // A last line without a newline still counts as a line, and the next call returns End. A blank
    // line inside the file has already returned Line above.
    return line.empty() ? LineRead::End : LineRead::Line;
}

}  // namespace

ScriptOutcome RunScriptLines(std::istream& script, Console& console, std::ostream& out, std::ostream& err) {
    ScriptOutcome outcome;
    std::string line;
    for (int number = 1;; ++number) {
        const LineRead read = ReadLine(script, line);
        if (read == LineRead::End) break;
        if (read != LineRead::Line) {
            err << "line " << number << ": "
                << (read == LineRead::NotText
                        ? "the script holds a NUL byte: it is not a text file"
                        : "the line is longer than " + std::to_string(kMaxScriptLine) + " characters")
                << std::endl;
            outcome.exitCode = 2;
            return outcome;
        }
        const Console::Result r = console.Execute(line);
        switch (r.status) {
            case Console::Status::Ok:
                break;
            case Console::Status::Failed:
                out << "line " << number << ": " << r.message << std::endl;
                outcome.exitCode = 1;
                break;
            case Console::Status::Error:
                err << "line " << number << ": " << r.message << std::endl;
                outcome.exitCode = 2;
                return outcome;
            case Console::Status::Quit:
                outcome.quit = true;
                return outcome;
        }
    }
    // Reaching the end of the file does not set bad(), so this catches only a real read error,
    // which ReadLine reports as End.
    if (script.bad()) {
        err << "the script could not be read to its end\n";
        outcome.exitCode = 2;
    }
    return outcome;
}

}  // namespace hf
