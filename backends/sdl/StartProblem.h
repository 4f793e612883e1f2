#pragma once
// A start that is refused (another copy holds the data folder) says so in one line on standard
// error. Started from the desktop's menu, nobody reads that stream: there the same line also
// shows in a message box.
#include <string>
#include <string_view>

namespace hf::sdl {

struct StartContext {
    bool headless = false;          // a console script: automation, never a box
    bool stderrIsTerminal = false;  // someone at a terminal reads the line there
    std::string_view videoDriver;   // the driver SDL would take; empty when there is no display
    bool inBrowser = false;         // the page shows its own messages
};

// A box only for a player who would otherwise see nothing: not headless, standard error not a
// terminal, and a display that shows windows (not SDL's offscreen or dummy driver).
bool StartProblemWantsBox(const StartContext& c);

// The driver SDL would take here, read from the environment without starting SDL's video:
// SDL_VIDEODRIVER when it is set, else X11 with a DISPLAY, else Wayland; empty for none.
std::string_view VideoDriverFromEnvironment();

// Shows `line` (already written to standard error) in a message box when StartProblemWantsBox
// holds for this process; returns when the box is closed.
void ShowStartProblem(const std::string& line, bool headless);

}  // namespace hf::sdl
