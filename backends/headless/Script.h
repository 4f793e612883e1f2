#pragma once
// Runs a console script line by line.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace hf {

class Console;

struct ScriptOutcome {
    int exitCode = 0;   // 0: every expectation held; 1: one failed; 2: a script error
    bool quit = false;  // the application quit before the script ended
};

// The longest line a script may hold.
inline constexpr size_t kMaxScriptLine = 65536;

// Each failed expectation is written to `out` as "line N: ..."; a script error is written to
// `err` the same way and stops the script at once; so does quitting, and so does a line that
// cannot be read (too long, or not text).
ScriptOutcome RunScriptLines(std::istream& script, Console& console, std::ostream& out, std::ostream& err);

}  // namespace hf
