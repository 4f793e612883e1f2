// A refused start shows its line in a message box only where nobody would read it otherwise:
// a window's player started from the desktop (standard error goes nowhere they look) with a
// display that shows windows. A terminal, a console script, a browser page or SDL's offscreen
// and dummy drivers get the line alone, so nothing waits for a box nobody can close.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "backends/sdl/StartProblem.h"

namespace hf::sdl {
namespace {

TEST(StartProblemTest, ABoxOnlyWhereTheLineWouldGoUnseen) {
    struct Case {
        const char* what;
        StartContext context;
        bool box;
    };
    const Case cases[] = {
        {"desktop menu, X11", {false, false, "x11", false}, true},
        {"desktop menu, Wayland", {false, false, "wayland", false}, true},
        {"from a terminal", {false, true, "x11", false}, false},
        {"console script", {true, false, "x11", false}, false},
        {"no display", {false, false, "", false}, false},
        {"offscreen driver", {false, false, "offscreen", false}, false},
        {"dummy driver", {false, false, "dummy", false}, false},
        {"browser page", {false, false, "emscripten", true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(StartProblemWantsBox(c.context), c.box) << c.what;
}

TEST(StartProblemTest, TheDriverComesFromTheEnvironmentAsSdlWouldPickIt) {
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto driver = keep("SDL_VIDEODRIVER"), display = keep("DISPLAY"), wayland = keep("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_EQ(VideoDriverFromEnvironment(), "");
    setenv("WAYLAND_DISPLAY", "wayland-0", 1);
    EXPECT_EQ(VideoDriverFromEnvironment(), "wayland");
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(VideoDriverFromEnvironment(), "x11");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_EQ(VideoDriverFromEnvironment(), "offscreen");
    setenv("SDL_VIDEODRIVER", "", 1);  // empty counts as unset, as SDL takes it
    EXPECT_EQ(VideoDriverFromEnvironment(), "x11");
    const auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("SDL_VIDEODRIVER", driver);
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
}

}  // namespace
}  // namespace hf::sdl
