#pragma once
// The window remembered between runs: its size, position, display, fullscreen and the
// interface scale it was sized for, kept in window.json in the settings folder. A remembered
// window is placed back on a display that still exists, and never off screen.
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace hf {

struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WindowRect&) const = default;
};

struct WindowState {
    WindowRect bounds;  // the window's size and place when it is not fullscreen
    int display = 0;
    bool fullscreen = false;
    // The interface scale in percent when the state was saved; 0 in a file from before the
    // scale was kept, which counts as the scale of now.
    int interfaceScale = 0;
    bool operator==(const WindowState&) const = default;
};

inline constexpr const char* kWindowStateFileName = "window.json";
inline constexpr int kMinWindowWidth = 180, kMinWindowHeight = 320;

// The remembered state; nullopt when there is none, and also (with `problem` saying why, in
// one line) when the file cannot be read or holds something else.
std::optional<WindowState> ReadWindowState(const std::filesystem::path& file, std::string& problem);
// Writes through a temporary file, so a crash keeps the previous state; false when it cannot.
bool WriteWindowState(const std::filesystem::path& file, const WindowState& state);
// `state` placed on the displays there are (their usable bounds): a display that is gone is
// replaced by the first; the window shrinks to fit its display and moves inside it.
WindowState ClampToDisplays(WindowState state, std::span<const WindowRect> displays);
// The window that shows the logical screen at `percent` of its size, `density` display pixels
// to a point, in its portrait shape: as large as that where `usable` holds it, else the
// largest that fits, centred on (`centreX`, `centreY`) and moved inside `usable` where needed.
WindowRect ScaledWindow(int percent, float density, const WindowRect& usable, int centreX, int centreY);

}  // namespace hf
