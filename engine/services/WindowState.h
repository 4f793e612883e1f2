#pragma once
// The window remembered between runs: its size, position, display and fullscreen, kept in
// window.json in the settings folder. A remembered window is placed back on a display that
// still exists, and never off screen.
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

}  // namespace hf
