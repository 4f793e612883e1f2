#pragma once
#include <filesystem>
#include <string>

#include "engine/Runtime.h"
#include "engine/services/QuitSignal.h"

namespace hf {

struct WindowOptions {
    RuntimeOptions runtime;
    std::string scene = "Main";
    bool fullscreen = false;
    bool fullscreenChosen = false;          // --fullscreen or --windowed given
    int scalePercent = 100;                 // the interfaceScale setting
    std::filesystem::path windowStateFile;  // the remembered window; empty: none
    std::string screenshot;                 // with `frames`: render that many frames, write a PNG, quit
    int frames = 60;
    // Console lines run against the first scene before its first frame: a screenshot of a
    // panel, a card or a state that takes a while to reach. Empty: none.
    std::filesystem::path setupScript;
    // "auto" (a hardware renderer where there is a graphics device, else software),
    // "software" or "accelerated".
    std::string renderer = "auto";
    bool sound = true;  // false: no audio device at all (screenshots never open one)
};

// Opens the window and plays until the player quits. Returns the process exit code: 0, or 1
// when there is no display, no font, or the first scene does not load.
int RunWindow(const WindowOptions& options);

// A quit signal (engine/services/QuitSignal.h) ends the window's loop as if the window were
// closed, at the start of its next frame.

}  // namespace hf
