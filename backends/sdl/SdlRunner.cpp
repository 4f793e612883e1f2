#include "backends/sdl/SdlRunner.h"

#include <iostream>

namespace hf {

int RunWindow(const WindowOptions&) {
    std::cerr << "honey-factory: the window is not built yet; run with --headless --script FILE\n";
    return 2;
}

void RequestQuitFromSignal() {}

}  // namespace hf
