#include "backends/headless/Script.h"

#include <istream>
#include <ostream>

#include "backends/headless/Console.h"

namespace hf {

ScriptOutcome RunScriptLines(std::istream& script, Console& console, std::ostream& out, std::ostream& err) {
    ScriptOutcome outcome;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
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
    return outcome;
}

}  // namespace hf
