#include "backends/sdl/Screen.h"

#include <vector>

#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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

// The window manager's decorations around the window; none where SDL cannot tell (no window
// manager, fullscreen, a driver without them).
WindowBorders BordersOf(SDL_Window* window) {
    WindowBorders b;
    if (SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) return {};
    return b;
}

// Sizes and moves the window to `wanted` and makes sure it is there: the window manager's
// answers (where the window went, its frame) come in as events.
void PlaceWindow(SDL_Window* window, const WindowRect& wanted) {
    SDL_SetWindowSize(window, wanted.width, wanted.height);
    SDL_PumpEvents();
    SettlePlace(wanted, BoundsOf(window), [window](const WindowRect& ask) {
        SDL_SetWindowPosition(window, ask.x, ask.y);
        SDL_PumpEvents();
        return BoundsOf(window);
    });
}

// Display pixels to a point on a display: its dots per inch over the 96 of an ordinary screen
// where SDL reports a high density; ordinary screens report 90 to 110 from their measured size.
float DisplayDensity(int display) {
    constexpr float kOrdinaryDpi = 96, kHighDensity = 1.25f;
    float dpi = 0;
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0) return 1;
    const float density = dpi / kOrdinaryDpi;
    return density >= kHighDensity ? density : 1;
}

// Where SDL gives the window more pixels than its size, the desktop scales windows to points by
// itself, and there is no density left to add.
float WindowDensity(SDL_Window* window, SDL_Renderer* renderer) {
    int w = 0, h = 0, pixelsW = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (SDL_GetRendererOutputSize(renderer, &pixelsW, &pixelsH) == 0 && pixelsW > w) return 1;
    return DisplayDensity(std::max(0, SDL_GetWindowDisplayIndex(window)));
}

WindowRect UsableBounds(int display) {
    const std::vector<WindowRect> displays = Displays();
    if (display < 0 || display >= static_cast<int>(displays.size())) display = 0;
    return displays.empty() ? WindowRect{0, 0, kLogicalWidth, kLogicalHeight}
                            : displays[static_cast<size_t>(display)];
}

int CentreX(const WindowRect& r) {
    return r.x + r.width / 2;
}
int CentreY(const WindowRect& r) {
    return r.y + r.height / 2;
}

// The remembered window when there is one, else the explicit size, else the scale's, centred
// on the first display; inside the display with `borders` around it (none known before the
// window exists).
WindowState FirstPlace(const ScreenOptions& o, const WindowBorders& borders = {}) {
    if (o.remembered) return ClampToDisplays(*o.remembered, Displays(), borders);
    WindowState s;
    const WindowRect usable = UsableBounds(0);
    const WindowRect inside = InsideBorders(usable, borders);
    s.bounds =
        ScaledWindow(o.scalePercent, DisplayDensity(0), usable, CentreX(inside), CentreY(inside), borders);
    if (o.width > 0 && o.height > 0) {
        s.bounds.width = o.width;
        s.bounds.height = o.height;
        s.bounds.x = CentreX(inside) - o.width / 2;
        s.bounds.y = CentreY(inside) - o.height / 2;
    }
    s.fullscreen = o.fullscreen;
    return s;
}

// A remembered window saved at another scale takes the size of this one (after the renderer
// is there, so the density is the window's own); an explicit size is kept.
bool SizedByScaleOnceOpen(const ScreenOptions& o) {
    if (o.remembered)
        return o.remembered->interfaceScale != 0 && o.remembered->interfaceScale != o.scalePercent;
    return o.width <= 0 || o.height <= 0;
}

WindowPtr MakeWindow(const ScreenOptions& o) {
    const WindowState s = FirstPlace(o);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreenChosen ? o.fullscreen : s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowPtr window(
        SDL_CreateWindow("Honey Factory", s.bounds.x, s.bounds.y, s.bounds.width, s.bounds.height, flags));
    if (window) SDL_SetWindowMinimumSize(window.get(), kMinWindowWidth, kMinWindowHeight);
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
    if (s.window_) s.windowed_ = FirstPlace(options).bounds;  // where it was asked to open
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
    s.interfaceScale_ = options.scalePercent;
#ifndef __EMSCRIPTEN__
    // In a page the canvas covers the window: the page sizes it, never the interface scale.
    if (SizedByScaleOnceOpen(options)) {
        s.SizeByScale(s.windowed_);
    } else if (!s.Fullscreen()) {
        // The decorations are known once the window manager's answers are in: the window and
        // its frame fit the display, at the very place remembered.
        SDL_PumpEvents();
        s.windowed_ = FirstPlace(options, BordersOf(s.window_.get())).bounds;
        PlaceWindow(s.window_.get(), s.windowed_);
    }
#endif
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

bool Screen::Fullscreen() const {
#ifdef __EMSCRIPTEN__
    // The page is in full screen, not SDL's canvas: the game keeps drawing into the window.
    return EM_ASM_INT({ return Module.hfIsFullscreen && Module.hfIsFullscreen() ? 1 : 0; }) != 0;
#endif
    return (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Screen::FollowInterfaceScale(int percent) {
    if (percent == 0 || percent == interfaceScale_) return;
    interfaceScale_ = percent;
    SizeByScale(Fullscreen() ? windowed_ : BoundsOf(window_.get()));
}

void Screen::SizeByScale(const WindowRect& now) {
#ifdef __EMSCRIPTEN__
    (void)now;
    return;
#endif
    const bool full = Fullscreen();
    const WindowRect usable = UsableBounds(SDL_GetWindowDisplayIndex(window_.get()));
    if (!full) SDL_PumpEvents();  // a window just opened learns its decorations
    windowed_ = ScaledWindow(interfaceScale_, WindowDensity(window_.get(), renderer_.get()), usable,
                             CentreX(now), CentreY(now), full ? WindowBorders{} : BordersOf(window_.get()));
    if (full) return;
    PlaceWindow(window_.get(), windowed_);
    // The picture is fitted anew at once; a bare X server sends its resize later, or not at all.
    SDL_RenderSetLogicalSize(renderer_.get(), kLogicalWidth, kLogicalHeight);
}

void Screen::ToggleFullscreen() {
#ifdef __EMSCRIPTEN__
    // SDL's own full screen stretches the canvas and leaves it off-centre on the way back; the
    // page's covers the screen with the window, which the game letterboxes as any other.
    EM_ASM({
        if (Module.hfToggleFullscreen) Module.hfToggleFullscreen();
    });
    return;
#endif
    const bool full = Fullscreen();
    if (!full) windowed_ = BoundsOf(window_.get());
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        // Back in its frame: the windowed bounds, the decorations inside the display.
        SDL_PumpEvents();
        const WindowState back{windowed_, std::max(0, SDL_GetWindowDisplayIndex(window_.get())), false, 0};
        windowed_ = ClampToDisplays(back, Displays(), BordersOf(window_.get())).bounds;
        PlaceWindow(window_.get(), windowed_);
    }
    SDL_RenderSetLogicalSize(renderer_.get(), kLogicalWidth, kLogicalHeight);
}

WindowState Screen::State() const {
    WindowState s;
    s.fullscreen = Fullscreen();
    s.bounds = s.fullscreen ? windowed_ : BoundsOf(window_.get());
    s.interfaceScale = interfaceScale_;
    s.display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    return s;
}

}  // namespace hf::sdl
