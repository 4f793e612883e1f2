#include "backends/sdl/SdlRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/InputMapper.h"
#include "backends/sdl/Screen.h"
#include "backends/sdl/SdlAudioDevice.h"

namespace hf {
namespace {

void Warn(const std::string& line) {
    std::cerr << "honey-factory: " << line << '\n';
}

// SDL's video driver: the one SDL_VIDEODRIVER names, else the first real display found. SDL
// would fall back to drawing nowhere when there is no display; a player must hear of that.
bool StartVideo() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#ifdef __linux__
    std::vector<const char*> drivers;
    if (const char* x = std::getenv("DISPLAY"); x && *x) drivers.push_back("x11");
    if (const char* w = std::getenv("WAYLAND_DISPLAY"); w && *w) drivers.push_back("wayland");
    std::error_code ec;
    if (std::filesystem::exists("/dev/dri", ec)) drivers.push_back("kmsdrm");
    for (const char* driver : drivers) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    SDL_SetError("no X11 or Wayland display answers");
    return false;
#else
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && !sdl::OffscreenVideo();
#endif
}

// SDL's video and the font library for the length of a run.
struct SdlSession {
    bool video = false;
    SdlSession() {
        // One tap is one touch or one click, never both.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        video = SDL_Init(SDL_INIT_EVENTS) == 0 && StartVideo();
    }
    ~SdlSession() {
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
        SDL_TLSCleanup();  // SDL's error text of this thread
    }
};

class WindowLoop {
public:
    WindowLoop(const WindowOptions& o, sdl::Screen& screen, sdl::FrameRenderer& frame, AudioDevice& audio,
               sdl::SdlAudioDevice* sound)
        : options_(o), screen_(screen), frame_(frame), sound_(sound), runtime_(o.runtime, audio) {}

    int Run();

private:
    void PollEvents();
    void OnWindowEvent(const SDL_WindowEvent& e);
    void SetPaused(bool paused);
    // With HONEY_FACTORY_TIMING set: when the first frame was shown, and the mean time to
    // draw and present a frame over the 300 after it.
    void Report(int frameNumber, Uint64 drawTicks, Uint64 presentTicks);

    const WindowOptions& options_;
    sdl::Screen& screen_;
    sdl::FrameRenderer& frame_;
    sdl::SdlAudioDevice* sound_;
    Runtime runtime_;
    sdl::InputMapper input_;
    bool running_ = true;
    bool paused_ = false;
    bool minimised_ = false;
    bool timing_ = std::getenv("HONEY_FACTORY_TIMING") != nullptr;
    Uint64 drawTicks_ = 0, presentTicks_ = 0;
};

int WindowLoop::Run() {
    World& world = runtime_.world;
    try {
        world.LoadSceneNow(options_.scene);
    } catch (const std::exception& e) {
        std::cerr << "honey-factory: " << e.what() << '\n';
        return 1;
    }
    const bool screenshot = !options_.screenshot.empty();
    if (screenshot) world.clock.SetFixedFrameTime(1.0f / 60);
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    uint64_t sceneLoads = world.SceneLoads();
    for (int frameNumber = 1; running_; ++frameNumber) {
        PollEvents();
        if (!running_) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        world.Frame(
            static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond)));
        last = now;
        if (sound_) sound_->Update();
        screen_.FollowInterfaceScale(world.app.InterfaceScale());  // the options' new scale, at once
        if (world.SceneLoads() != sceneLoads) {
            sceneLoads = world.SceneLoads();
            input_.Release();
        }
        if (screenshot && frameNumber >= options_.frames) {
            std::string error;
            if (!frame_.SaveScreenshot(world, options_.screenshot, error)) {
                std::cerr << "honey-factory: " << error << '\n';
                return 1;
            }
            break;
        }
        if (world.app.QuitRequested()) {
            world.Quit();  // the game asked to quit: it saves as closing the window does
            break;
        }
        const Uint64 drawStart = SDL_GetPerformanceCounter();
        frame_.Draw(world, screen_.PixelScale());
        const Uint64 presentStart = SDL_GetPerformanceCounter();
        SDL_RenderPresent(screen_.Renderer());
        if (timing_)
            Report(frameNumber, presentStart - drawStart, SDL_GetPerformanceCounter() - presentStart);
        if (frameNumber == 1 && sound_) sound_->Start();  // the first frame is on screen
        // The software renderer does not wait for the display: hold the pace near 60 frames
        // a second. Minimised, there is nothing to draw, so wait for events instead.
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(ticksPerSecond);
        if (minimised_)
            SDL_WaitEventTimeout(nullptr, 100);
        else if (screen_.Software() && !screenshot && spent < 1.0 / 60)
            SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
    }
    return screenshot ? 0 : FinalSaveExitCode(*runtime_.prefs, std::cerr);
}

void WindowLoop::Report(int frameNumber, Uint64 drawTicks, Uint64 presentTicks) {
    if (frameNumber == 1)
        std::cerr << "honey-factory: first frame presented " << SDL_GetTicks64() << " ms after SDL started ("
                  << screen_.RendererName() << " renderer)\n";
    if (frameNumber > 1) {
        drawTicks_ += drawTicks;
        presentTicks_ += presentTicks;
    }
    if (frameNumber == 301) {
        const double ms = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency()) / 300;
        std::cerr << "honey-factory: a frame took " << static_cast<double>(drawTicks_) * ms
                  << " ms to draw and " << static_cast<double>(presentTicks_) * ms
                  << " ms to present (mean of 300)\n";
    }
}

void WindowLoop::PollEvents() {
    World& world = runtime_.world;
    input_.BeginFrame(world);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                running_ = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) running_ = false;
                OnWindowEvent(e.window);
                input_.OnEvent(e, world);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = e.key.keysym.sym;
                const bool altEnter =
                    (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
                if (!e.key.repeat && (key == SDLK_F11 || altEnter)) screen_.ToggleFullscreen();
                input_.OnEvent(e, world);  // Esc: the back key, whose meaning is the game's
                break;
            }
            default:
                input_.OnEvent(e, world);
                break;
        }
    }
    if (TakeQuitSignal() != 0) running_ = false;
    if (!running_) world.Quit();
}

void WindowLoop::OnWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised_ = true;
            if (sound_) sound_->PauseAll(true);
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (minimised_ && sound_) sound_->PauseAll(false);
            minimised_ = false;
            SetPaused(false);
            break;
        default:
            break;
    }
}

void WindowLoop::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    runtime_.world.Pause(paused);
}

}  // namespace

int RunWindow(const WindowOptions& options) {
    SdlSession session;
    sdl::ScreenOptions screenOptions;
    screenOptions.fullscreen = options.fullscreen;
    screenOptions.renderer = options.renderer;
    screenOptions.fullscreenChosen = options.fullscreenChosen;
    screenOptions.scalePercent = options.scalePercent;
    const bool remember = !options.windowStateFile.empty() && options.screenshot.empty();
    if (remember) {
        std::string problem;
        screenOptions.remembered = ReadWindowState(options.windowStateFile, problem);
        if (!problem.empty()) Warn(problem + "; the window opens at its default size");
    }
    if (const char* r = std::getenv("HONEY_FACTORY_RENDERER"); r && *r && options.renderer == "auto")
        screenOptions.renderer = r;
    std::string error;
    std::optional<sdl::Screen> screen =
        session.video ? sdl::Screen::Open(screenOptions, error) : std::nullopt;
    if (!screen) {
        if (error.empty()) error = SDL_GetError();
        std::cerr
            << "honey-factory: no display available (" << error
            << "); run with --headless --script FILE, or set SDL_VIDEODRIVER=offscreen for screenshots\n";
        return 1;
    }
    screen->SetIcon(options.runtime.assets / "art" / "menu" / "bee.svg");
    std::unique_ptr<sdl::FrameRenderer> frame =
        sdl::FrameRenderer::Create(screen->Renderer(), options.runtime.assets, Warn, error);
    if (!frame) {
        std::cerr << "honey-factory: " << error << '\n';
        return 1;
    }
    // Screenshots are silent: no sound device is opened for them.
    AudioDevice silent;
    std::unique_ptr<sdl::SdlAudioDevice> sound;
    if (options.sound && options.screenshot.empty()) sound = std::make_unique<sdl::SdlAudioDevice>(Warn);
    WindowLoop loop(options, *screen, *frame, sound ? static_cast<AudioDevice&>(*sound) : silent,
                    sound.get());
    const int code = loop.Run();
    if (remember && !WriteWindowState(options.windowStateFile, screen->State()))
        Warn("cannot write " + options.windowStateFile.string());
    return code;
}

}  // namespace hf
