#include "backends/sdl/Screen.h"

#include <vector>

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace hf::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A graphics device the GL drivers could use. Without one, "accelerated" GL would be a
// software rasteriser behind an emulation layer, slower than SDL's own software renderer.
bool HasGraphicsDevice() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/nvidia0", ec)) return true;
    for (const auto& node : fs::directory_iterator("/dev/dri", ec))
        if (node.path().filename().string().starts_with("renderD")) return true;
    return false;
}

// The GL renderer string of a renderer's context names a software rasteriser (llvmpipe,
// softpipe, swrast) when GL runs on the processor anyway.
bool RunsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = glGetString ? reinterpret_cast<const char*>(glGetString(kGlRenderer)) : nullptr;
    if (!name) return false;
    const std::string n(name);
    return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos ||
           n.find("swrast") != std::string::npos || n.find("Software") != std::string::npos;
}

std::vector<WindowRect> Displays() {
    std::vector<WindowRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) != 0 && SDL_GetDisplayBounds(i, &r) != 0) r = {0, 0, 0, 0};
        displays.push_back({r.x, r.y, r.w, r.h});
    }
    return displays;
}

WindowRect BoundsOf(SDL_Window* window) {
    WindowRect b;
    SDL_GetWindowPosition(window, &b.x, &b.y);
    SDL_GetWindowSize(window, &b.width, &b.height);
    return b;
}

WindowPtr MakeWindow(const ScreenOptions& o) {
    if (o.remembered) {
        const WindowState s = ClampToDisplays(*o.remembered, Displays());
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreenChosen ? o.fullscreen : s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        WindowPtr window(SDL_CreateWindow("Honey Factory", s.bounds.x, s.bounds.y, s.bounds.width,
                                          s.bounds.height, flags));
        if (window) SDL_SetWindowMinimumSize(window.get(), kMinWindowWidth, kMinWindowHeight);
        return window;
    }
    int w = o.width, h = o.height;
    if (w <= 0 || h <= 0) {
        // The largest portrait window, up to the interface scale, that fits nine tenths of the display.
        SDL_Rect usable{0, 0, kLogicalWidth, kLogicalHeight};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, kLogicalWidth, kLogicalHeight};
        const float scale = static_cast<float>(o.scalePercent) / 100;
        const float fit =
            std::min({scale, 0.9f * usable.w / kLogicalWidth, 0.9f * usable.h / kLogicalHeight});
        w = std::max(180, static_cast<int>(kLogicalWidth * fit));
        h = std::max(320, static_cast<int>(kLogicalHeight * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(
        SDL_CreateWindow("Honey Factory", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (window) SDL_SetWindowMinimumSize(window.get(), 180, 320);
    return window;
}

}  // namespace

bool OffscreenVideo() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

std::optional<Screen> Screen::Open(const ScreenOptions& options, std::string& error) {
    Screen s;
    s.window_ = MakeWindow(options);
    if (s.window_)
        s.windowed_ = options.remembered ? ClampToDisplays(*options.remembered, Displays()).bounds
                                         : BoundsOf(s.window_.get());
    if (!s.window_) {
        error = std::string("the window did not open: ") + SDL_GetError();
        return std::nullopt;
    }
    const bool tryHardware = options.renderer == "accelerated" ||
                             (options.renderer == "auto" && !OffscreenVideo() && HasGraphicsDevice());
    if (tryHardware) {
        s.renderer_.reset(
            SDL_CreateRenderer(s.window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (s.renderer_ && options.renderer == "auto" && RunsOnProcessor(s.renderer_.get())) {
            // A fresh window, so its surface is not tied to the GL context just dropped.
            s.renderer_.reset();
            s.window_ = MakeWindow(options);
            if (!s.window_) {
                error = std::string("the window did not open: ") + SDL_GetError();
                return std::nullopt;
            }
        }
        s.software_ = !s.renderer_;
    }
    if (!s.renderer_) {
        // The window's surface shown directly, not through an emulated GL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.renderer_.reset(SDL_CreateRenderer(s.window_.get(), -1, SDL_RENDERER_SOFTWARE));
        s.software_ = true;
    }
    if (!s.renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return std::nullopt;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(s.renderer_.get(), &info);
    s.rendererName_ = info.name ? info.name : "?";
    SDL_RenderSetLogicalSize(s.renderer_.get(), kLogicalWidth, kLogicalHeight);
    return s;
}

float Screen::PixelScale() const {
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_.get(), &sx, &sy);
    return sx > 0 ? sx : 1;
}

void Screen::SetIcon(const std::filesystem::path& svg) {
    SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (!rw) return;
    SurfacePtr icon(IMG_LoadSizedSVG_RW(rw, 64, 64));
    SDL_RWclose(rw);
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

void Screen::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) windowed_ = BoundsOf(window_.get());
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        SDL_SetWindowSize(window_.get(), windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_.get(), windowed_.x, windowed_.y);
    }
    SDL_RenderSetLogicalSize(renderer_.get(), kLogicalWidth, kLogicalHeight);
}

WindowState Screen::State() const {
    WindowState s;
    s.fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    s.bounds = s.fullscreen ? windowed_ : BoundsOf(window_.get());
    s.display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    return s;
}

}  // namespace hf::sdl
