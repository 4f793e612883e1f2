#pragma once
// The window remembered between runs: its size, position, display, fullscreen and the
// interface scale it was sized for, kept in window.json in the settings folder. A remembered
// window is placed back on a display that still exists, and never off screen.
#include <filesystem>
#include <functional>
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
// What the window manager draws around the window (title bar, frame), in pixels. A window's
// bounds are its own pixels; the decorations come on top of them.
struct WindowBorders {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WindowBorders&) const = default;
};

// The part of `usable` that the window's own pixels may take when `borders` surround them.
WindowRect InsideBorders(const WindowRect& usable, const WindowBorders& borders);
// `state` placed on the displays there are (their usable bounds): a display that is gone is
// replaced by the first; the window shrinks to fit its display and moves inside it, its
// decorations included.
WindowState ClampToDisplays(WindowState state, std::span<const WindowRect> displays,
                            const WindowBorders& borders = {});
// The window that shows the logical screen at `percent` of its size, `density` display pixels
// to a point, in its portrait shape: as large as that where `usable` holds it, else the
// largest that fits, centred on (`centreX`, `centreY`) and moved inside `usable` where needed
// (with `borders` around it).
WindowRect ScaledWindow(int percent, float density, const WindowRect& usable, int centreX, int centreY,
                        const WindowBorders& borders = {});
// Brings a window that was asked to open at `wanted` but sits at `landed` to `wanted`: asked
// once more for the same place (a window manager may put its frame, not the window, where a
// new window asked to go, and place a moved one right), then, if it is still off, asked for a
// place corrected by the difference that is left (a manager that shifts every window it
// places by the same amount puts it right then). `move` asks for a place and returns where the
// window then is; the result is where it rests.
WindowRect SettlePlace(const WindowRect& wanted, const WindowRect& landed,
                       const std::function<WindowRect(const WindowRect&)>& move);

}  // namespace hf
