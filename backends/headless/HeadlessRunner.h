#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "engine/Runtime.h"

namespace hf {

// Runs the application without a window, fed by a console script. Returns the exit code:
// 0 when every expectation held, 1 when one failed, 2 for a script error.
int RunScript(const std::filesystem::path& script, const RuntimeOptions& options,
              const std::string& firstScene, std::ostream& out, std::ostream& err);

}  // namespace hf
