#include "backends/sdl/StartProblem.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>

namespace hf::sdl {

bool StartProblemWantsBox(const StartContext& c) {
    if (c.headless || c.stderrIsTerminal || c.inBrowser || c.videoDriver.empty()) return false;
    return c.videoDriver != "offscreen" && c.videoDriver != "dummy";
}

std::string_view VideoDriverFromEnvironment() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v ? v : nullptr;
    };
    if (const char* asked = set("SDL_VIDEODRIVER")) return asked;
    if (set("DISPLAY")) return "x11";
    if (set("WAYLAND_DISPLAY")) return "wayland";
    return {};
}

void ShowStartProblem(const std::string& line, bool headless) {
    StartContext c;
    c.headless = headless;
    c.stderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
    c.videoDriver = VideoDriverFromEnvironment();
#ifdef __EMSCRIPTEN__
    c.inBrowser = true;
#endif
    if (!StartProblemWantsBox(c)) return;
    // Without a window of its own SDL opens the box on the display straight away; when it
    // cannot, the line on standard error is all there is.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Honey Factory", line.c_str(), nullptr);
}

}  // namespace hf::sdl
