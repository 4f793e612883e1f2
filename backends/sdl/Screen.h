#pragma once
// The game's window and its renderer: a resizable window showing the portrait logical screen
// scaled to fit, with bars where the shapes differ; fullscreen on request.
#include <filesystem>
#include <optional>
#include <string>

#include "backends/sdl/SdlHandles.h"
#include "engine/input/Input.h"  // the logical size
#include "engine/services/WindowState.h"

namespace hf::sdl {

struct ScreenOptions {
    bool fullscreen = false;
    // "auto": a hardware renderer where the machine has a graphics device that is not a
    // software rasteriser, else the software renderer; "software" or "accelerated" force one.
    std::string renderer = "auto";
    int width = 0, height = 0;  // 0: sized by the interface scale
    // The interface's size on screen, in percent of its logical size: the window is that size
    // (in points on a high-density display) where its display holds it, else the largest that fits.
    int scalePercent = 100;
    // The window of the last run, placed back on a display that exists (size and place; its
    // fullscreen only when `fullscreen` was not chosen on the command line). Saved at another
    // interface scale, it keeps its place and takes the size of the scale of now.
    std::optional<WindowState> remembered;
    bool fullscreenChosen = false;
};

class Screen {
public:
    // Null with `error` set when there is no display or no renderer.
    static std::optional<Screen> Open(const ScreenOptions& options, std::string& error);

    SDL_Window* Window() const { return window_.get(); }
    SDL_Renderer* Renderer() const { return renderer_.get(); }
    bool Software() const { return software_; }
    const std::string& RendererName() const { return rendererName_; }
    // Output pixels per logical pixel.
    float PixelScale() const;
    // Back from fullscreen, the window takes its windowed size and place again and the
    // picture is fitted anew (a bare X server sends no resize of its own).
    void ToggleFullscreen();
    // What the next run restores.
    WindowState State() const;
    int InterfaceScale() const { return interfaceScale_; }
    // A new scale resizes the window about its centre at once; in fullscreen, it is the size
    // the window takes when it leaves fullscreen. 0 (none asked for) or the same: nothing.
    void FollowInterfaceScale(int percent);
    // The window's icon, from an SVG file (nothing happens when it cannot be read).
    void SetIcon(const std::filesystem::path& svg);

private:
    bool Fullscreen() const;
    // The window (or its windowed bounds) sized by the interface scale about the centre of `now`.
    void SizeByScale(const WindowRect& now);

    WindowPtr window_;
    RendererPtr renderer_;
    bool software_ = true;
    std::string rendererName_;
    WindowRect windowed_;  // the bounds before going fullscreen
    int interfaceScale_ = 100;
};

// True when the video driver draws nowhere (SDL's offscreen or dummy driver).
bool OffscreenVideo();

}  // namespace hf::sdl
