#include "backends/sdl/SdlRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "backends/headless/Console.h"
#include "backends/headless/Script.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/InputMapper.h"
#include "backends/sdl/Screen.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "engine/core/FileRead.h"
#include "engine/ui/Controls.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "backends/web/WebPage.h"
#endif

namespace hf {
namespace {

// Real time a frame gives to frames played ahead (the time away): the rest of a 60 Hz
// frame draws it, so the window answers every frame.
constexpr double kPlayAheadSlice = 0.011;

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

// The window's frames, one step at a time: the desktop calls Step in a loop, a browser page
// once per animation frame.
class WindowLoop {
public:
    WindowLoop(const WindowOptions& o, sdl::Screen& screen, sdl::FrameRenderer& frame, AudioDevice& audio,
               sdl::SdlAudioDevice* sound)
        : options_(o), screen_(screen), frame_(frame), sound_(sound), runtime_(o.runtime, audio) {
        runtime_.app.UseSystemClock();  // the time of each save, and the time away
    }

    // Loads the first scene; false (the reason on standard error) when it does not load.
    bool Begin();
    // One frame: events, the world's frame, the sound, the drawing. False once the run is over.
    bool Step();
    // After the last step: the exit code. 1 when the first scene or the screenshot failed,
    // 0 after a screenshot, else the final save's.
    int Finish();
    Runtime& runtime() { return runtime_; }

private:
    void PollEvents();
    void OnWindowEvent(const SDL_WindowEvent& e);
    void SetPaused(bool paused);
    bool RunFrame();  // Step's frame: false when it ended the run
    bool RunSetupScript();
    void Pace(Uint64 frameStart);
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
    bool hidden_ = false;
    bool failed_ = false;
    bool screenshot_ = false;
    bool timing_ = std::getenv("HONEY_FACTORY_TIMING") != nullptr;
    Uint64 drawTicks_ = 0, presentTicks_ = 0;
    const Uint64 ticksPerSecond_ = SDL_GetPerformanceFrequency();
    Uint64 last_ = 0;
    Uint64 deadline_ = 0;  // when the next frame is due (pacing)
    uint64_t sceneLoads_ = 0;
    int frameNumber_ = 0;
};

bool WindowLoop::Begin() {
    World& world = runtime_.world;
    try {
        world.LoadSceneNow(options_.scene);
    } catch (const std::exception& e) {
        std::cerr << "honey-factory: " << e.what() << '\n';
        failed_ = true;
        return false;
    }
    screenshot_ = !options_.screenshot.empty();
    if (screenshot_) world.clock.SetFixedFrameTime(1.0f / 60);
    if (!options_.setupScript.empty() && !RunSetupScript()) {
        failed_ = true;
        return false;
    }
#ifndef __EMSCRIPTEN__
    // A save's sync to the disk can take milliseconds: the frames hand it to a writer thread.
    // (A page keeps its store in the browser's storage, written by the page's own sync.)
    runtime_.prefs->CommitInBackground(true);
#endif
    last_ = SDL_GetPerformanceCounter();
    sceneLoads_ = world.SceneLoads();
    return true;
}

// Every line must hold: a picture of the wrong state is worse than none.
bool WindowLoop::RunSetupScript() {
    const std::string name = options_.setupScript.string();
    std::string text, why;
    if (ReadFileText(options_.setupScript, text, why, {size_t{64} << 20, true}) != FileFault::None) {
        std::cerr << "honey-factory: " << why << '\n';
        return false;
    }
    std::istringstream in(text);
    std::ostringstream printed;
    Console console(runtime_.world, printed);
    const ScriptOutcome outcome = RunScriptLines(in, console, std::cerr, std::cerr);
    if (outcome.exitCode == 0 && !outcome.quit) return true;
    std::cerr << "honey-factory: " << name << ": the script " << (outcome.quit ? "quit" : "did not hold")
              << " before the first frame\n";
    return false;
}

bool WindowLoop::Step() {
    if (running_) running_ = RunFrame();  // once over, a late call changes nothing
    return running_;
}

bool WindowLoop::RunFrame() {
    World& world = runtime_.world;
    const int frameNumber = ++frameNumber_;
    const Uint64 now = SDL_GetPerformanceCounter();
    // A handler that throws (a click's) is logged by name, the progress saved, and the game
    // goes on; anything else thrown in the frame leaves the world half-stepped: the game says
    // so, saves and ends with an error.
    try {
        PollEvents();
        if (!running_) return false;
        if (world.fastForward.Active())
            world.fastForward.PlaySlice(world, kPlayAheadSlice);  // the time away, a slice a frame
        else
            world.Frame(
                static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(ticksPerSecond_)));
    } catch (const HandlerFailure& e) {
        world.SurviveHandlerFailure(e);
    } catch (const std::exception& e) {
        world.log.Error(std::string("The game cannot go on: ") + e.what() + "; the progress is saved");
        try {
            world.Quit();
        } catch (const std::exception&) {
            runtime_.prefs->Commit();  // what was saved before the failing part of the quit
        }
        failed_ = true;
        return false;
    }
    last_ = now;
    if (sound_) sound_->Update();
    screen_.FollowInterfaceScale(world.app.InterfaceScale());  // the options' new scale, at once
    if (world.SceneLoads() != sceneLoads_) {
        sceneLoads_ = world.SceneLoads();
        input_.Release();
    }
    if (screenshot_ && frameNumber >= options_.frames) {
        std::string error;
        failed_ = !frame_.SaveScreenshot(world, options_.screenshot, error);
        if (failed_) std::cerr << "honey-factory: " << error << '\n';
        return false;
    }
    if (world.app.QuitRequested()) {
        world.Quit();  // the game asked to quit: it saves as closing the window does
        return false;
    }
    if (minimised_ || hidden_) {
        Pace(now);  // nothing is seen: the world goes on, but nothing is drawn
        return true;
    }
    const Uint64 drawStart = SDL_GetPerformanceCounter();
    frame_.Draw(world, screen_.PixelScale());
    // SDL collects the drawing and rasterises it when asked to present, or to flush: timed,
    // the drawing is flushed first, so that its time is the drawing's and not the present's.
    if (timing_) SDL_RenderFlush(screen_.Renderer());
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    SDL_RenderPresent(screen_.Renderer());
    if (timing_) Report(frameNumber, presentStart - drawStart, SDL_GetPerformanceCounter() - presentStart);
    if (frameNumber == 1 && sound_) sound_->Start();  // the first frame is on screen
    Pace(now);
    return true;
}

void WindowLoop::Pace(Uint64 frameStart) {
#ifdef __EMSCRIPTEN__
    (void)frameStart;  // the browser calls each step at the display's pace
#else
    // The software renderer does not wait for the display: hold the pace near 60 frames
    // a second. Minimised, there is nothing to draw, so wait for events instead.
    // The frames keep to a running deadline a sixtieth of a second apart: a wait rounded down
    // to whole milliseconds is made up by the next one, not repeated every frame (which ran
    // the window at 62 frames a second or more). After a stall the deadline starts afresh.
    const Uint64 period = ticksPerSecond_ / 60;
    if (deadline_ == 0 || frameStart > deadline_ + period) deadline_ = frameStart;
    deadline_ += period;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (minimised_ || hidden_)
        SDL_WaitEventTimeout(nullptr, 100);
    else if (screen_.Software() && !screenshot_ && now < deadline_)
        SDL_Delay(static_cast<Uint32>((deadline_ - now) * 1000 / ticksPerSecond_));
#endif
}

int WindowLoop::Finish() {
    if (failed_) return 1;
    return screenshot_ ? 0 : FinalSaveExitCode(*runtime_.prefs, std::cerr);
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
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                frame_.Scene().Panels().Forget();
                break;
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
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden_ = false;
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

// Everything a run of the window owns, on the heap: in a browser the page's animation frames
// call its steps after RunWindow has returned.
struct WindowRun {
    explicit WindowRun(const WindowOptions& o) : options(o) {}
    // Writes the remembered window after the loop's end.
    int Finish() {
        const int code = loop->Finish();
        if (remember && !WriteWindowState(options.windowStateFile, screen->State()))
            Warn("cannot write " + options.windowStateFile.string());
        return code;
    }

    const WindowOptions options;
    SdlSession session;
    bool remember = false;
    std::optional<sdl::Screen> screen;
    std::unique_ptr<sdl::FrameRenderer> frame;
    AudioDevice silent;  // screenshots and --mute
    std::unique_ptr<sdl::SdlAudioDevice> sound;
    std::unique_ptr<WindowLoop> loop;
};

// The window, its drawing and its sound; null (the reason on standard error) when there is
// no display or no font.
std::unique_ptr<WindowRun> OpenWindow(const WindowOptions& options) {
    auto run = std::make_unique<WindowRun>(options);
    sdl::ScreenOptions screenOptions;
    screenOptions.fullscreen = options.fullscreen;
    screenOptions.renderer = options.renderer;
    screenOptions.fullscreenChosen = options.fullscreenChosen;
    screenOptions.scalePercent = options.scalePercent;
    run->remember = !options.windowStateFile.empty() && options.screenshot.empty();
    if (run->remember) {
        std::string problem;
        screenOptions.remembered = ReadWindowState(options.windowStateFile, problem);
        if (!problem.empty()) Warn(problem + "; the window opens at its default size");
    }
    if (const char* r = std::getenv("HONEY_FACTORY_RENDERER"); r && *r && options.renderer == "auto")
        screenOptions.renderer = r;
    std::string error;
    if (run->session.video) run->screen = sdl::Screen::Open(screenOptions, error);
    if (!run->screen) {
        if (error.empty()) error = SDL_GetError();
        std::cerr
            << "honey-factory: no display available (" << error
            << "); run with --headless --script FILE, or set SDL_VIDEODRIVER=offscreen for screenshots\n";
        return nullptr;
    }
    run->screen->SetIcon(options.runtime.assets / "art" / "menu" / "bee.svg");
    run->frame = sdl::FrameRenderer::Create(run->screen->Renderer(), options.runtime.assets, Warn, error);
    if (!run->frame) {
        std::cerr << "honey-factory: " << error << '\n';
        return nullptr;
    }
    // Screenshots are silent: no sound device is opened for them.
    if (options.sound && options.screenshot.empty()) run->sound = std::make_unique<sdl::SdlAudioDevice>(Warn);
    run->loop = std::make_unique<WindowLoop>(
        run->options, *run->screen, *run->frame,
        run->sound ? static_cast<AudioDevice&>(*run->sound) : run->silent, run->sound.get());
    return run;
}

#ifdef __EMSCRIPTEN__
// The browser owns the main loop: it calls one step per animation frame, and the step that
// ends the run hands the run back to be finished and closed. What follows (a panel saying
// the tab can be closed) is the page's, so the exit code ends no process here.
void StepInBrowser(void* run) {
    const bool going = static_cast<WindowRun*>(run)->loop->Step();
    web::AfterFrame();
    if (going) return;
    emscripten_cancel_main_loop();
    const std::unique_ptr<WindowRun> owned(static_cast<WindowRun*>(run));
    owned->Finish();
    web::Detach();
    web::ShowQuit();
}
#endif

}  // namespace

int RunWindow(const WindowOptions& options) {
    std::unique_ptr<WindowRun> run = OpenWindow(options);
    if (!run) return 1;
    if (!run->loop->Begin()) return run->Finish();
#ifdef __EMSCRIPTEN__
    Runtime& runtime = run->loop->runtime();
    web::Attach(runtime.world, *runtime.prefs);
    emscripten_set_main_loop_arg(StepInBrowser, run.release(), 0, 1);  // the page runs the steps
    return 0;
#else
    while (run->loop->Step()) {
    }
    return run->Finish();
#endif
}

}  // namespace hf
