#pragma once
#include <string>

#include "engine/Runtime.h"

namespace hf {

struct WindowOptions {
    RuntimeOptions runtime;
    std::string scene = "Main";
    bool fullscreen = false;
    std::string screenshot;  // with `frames`: render that many frames, write a PNG, quit
    int frames = 60;
};

// Opens the window and plays until the player quits. Returns the process exit code.
int RunWindow(const WindowOptions& options);

// Safe to call from a signal handler: the running window quits (saving) at its next frame.
void RequestQuitFromSignal();

}  // namespace hf
