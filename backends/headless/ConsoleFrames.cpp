// The console's commands that run frames: time, scenes, touches and clicks.
#include <chrono>
#include <string>
#include <thread>

#include "backends/headless/Address.h"
#include "backends/headless/Console.h"
#include "engine/scene/SceneFile.h"
#include "engine/world/World.h"

namespace hf {

void Console::RunFrame() {
    if (Quitting()) return;  // the application has closed: no more frames
    world_.Frame();
}

void Console::Dt(const Args& a) {
    const std::string& t = a[0].text;
    double seconds = 0;
    if (const size_t slash = t.find('/'); slash != std::string::npos && !a[0].quoted) {
        // "1/60" reads as a fraction.
        const double den = NumberArg(Token{t.substr(slash + 1), false}, "dt");
        seconds = den != 0 ? NumberArg(Token{t.substr(0, slash), false}, "dt") / den : 0;
    } else {
        seconds = NumberArg(a[0], "dt");
    }
    if (!(seconds > 0)) throw ScriptError("dt must be more than 0 seconds");
    world_.clock.SetFixedFrameTime(static_cast<float>(seconds));
}

void Console::Seed(const Args& a) {
    world_.random.Seed(static_cast<uint64_t>(WholeArg(a[0], "the seed", 0)));
}

void Console::Frames(const Args& a) {
    const int64_t n = WholeArg(a[0], "the number of frames", 0);
    for (int64_t i = 0; i < n && !Quitting(); ++i) RunFrame();
}

void Console::Seconds(const Args& a) {
    const double s = NumberArg(a[0], "the seconds");
    if (s < 0) throw ScriptError("the seconds must not be negative");
    // Frame times are floats summed into a double: allow for their rounding, or a whole
    // number of frames could come out one frame long.
    const double until = world_.clock.Time() + s - 1e-6;
    while (world_.clock.Time() < until && !Quitting()) RunFrame();
}

void Console::Scene(const Args& a) {
    const std::string& name = a[0].text;
    // Read it here first: a file that does not load is reported at once, with its reason.
    try {
        (void)world_.Files().ReadScene(name);
    } catch (const std::exception& e) {
        throw ScriptError("scene '" + name + "' does not load: " + e.what());
    }
    // The world takes one load at a time: let one the game started finish first.
    while (world_.SceneLoadPending() && !Quitting()) {
        while (!world_.SceneReadReady()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        RunFrame();
    }
    const uint64_t loads = world_.SceneLoads();
    world_.LoadScene(name);
    // Wait for the background read without running frames, so the new scene always replaces
    // the current one at the end of the first frame and every run sees the same frames.
    while (!world_.SceneReadReady()) std::this_thread::sleep_for(std::chrono::microseconds(100));
    if (!Quitting()) RunFrame();
    if (world_.SceneLoads() == loads && !Quitting())
        throw ScriptError("scene '" + name + "' did not load (the log says why)");
}

// ---------------------------------------------------------------- input

Vec2 Console::ScreenPoint(const Token& x, const Token& y) const {
    const Vec3 w{static_cast<float>(NumberArg(x, "x")), static_cast<float>(NumberArg(y, "y")), 0};
    return world_.camera.WorldToScreen(w);
}

Vec2 Console::ScreenPointOf(const Token& classRef) const {
    const ClassRef cls = ParseClassRef(classRef.text);
    return world_.camera.WorldToScreen(Instance(world_, cls).gameObject().WorldPosition());
}

void Console::TouchFrame(TouchPhase phase, Vec2 screen) {
    if (Quitting()) return;
    // The world clears the frame's input when the frame ends, so it is written just before.
    world_.input.touchCount = 1;
    world_.input.touch.phase = phase;
    world_.input.touch.position = screen;
    RunFrame();
}

void Console::ClickFrame(Vec2 screen) {
    if (Quitting()) return;
    world_.input.mouseDown[0] = true;
    world_.input.mouseHeld[0] = true;
    world_.input.mousePosition = screen;
    RunFrame();
    world_.input.mouseHeld[0] = false;
}

void Console::Tap(const Args& a) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    const Vec2 p = ScreenPoint(a[0], a[1]);
    TouchFrame(TouchPhase::Began, p);
    TouchFrame(TouchPhase::Ended, p);
}

void Console::TouchBegin(const Args& a) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    touchAt_ = ScreenPoint(a[0], a[1]);
    touchDown_ = true;
    TouchFrame(TouchPhase::Began, touchAt_);
}

void Console::TouchMove(const Args& a) {
    if (!touchDown_) throw ScriptError("no touch is down: begin one with touch X Y");
    touchAt_ = ScreenPoint(a[0], a[1]);
    TouchFrame(TouchPhase::Moved, touchAt_);
}

void Console::TouchRelease(const Args&) {
    if (!touchDown_) throw ScriptError("no touch is down: begin one with touch X Y");
    touchDown_ = false;
    TouchFrame(TouchPhase::Ended, touchAt_);
}

void Console::Click(const Args& a) {
    ClickFrame(ScreenPoint(a[0], a[1]));
}

void Console::TapOn(const Args& a) {
    if (touchDown_) throw ScriptError("a touch is down: release it first");
    const Vec2 p = ScreenPointOf(a[0]);
    TouchFrame(TouchPhase::Began, p);
    TouchFrame(TouchPhase::Ended, p);
}

void Console::ClickOn(const Args& a) {
    ClickFrame(ScreenPointOf(a[0]));
}

}  // namespace hf
