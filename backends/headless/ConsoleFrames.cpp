// The console's commands that run frames or change the application's state: time, scenes,
// focus.
#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "backends/headless/Address.h"
#include "backends/headless/Console.h"
#include "engine/scene/SceneFile.h"
#include "engine/world/World.h"

namespace hf {
namespace {
constexpr std::string_view kFactoryScene = "Game";  // the scene that plays the time away
}  // namespace

void Console::WaitForSceneRead() {
    // The background read of a scene: waited for (in a build without threads, asking reads
    // it), so that the scene arrives at the end of the next frame in every run, however fast
    // the disk.
    while (world_.SceneLoadPending() && !world_.SceneReadReady())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void Console::RunFrame() {
    if (Quitting()) return;  // the application has closed: no more frames
    WaitForSceneRead();
    world_.Frame();
    pointer_.Follow(world_);
}

void Console::PlayAhead() {
    if (!world_.fastForward.Active() || Quitting()) return;
    world_.fastForward.PlayAll(world_);
    pointer_.Follow(world_);
}

void Console::Away(const Args& a) {
    const double s = NumberArg(a[0], "the seconds away");
    if (s < 0 || s > 1e9)
        throw ScriptError("the seconds away must be from 0 to 10^9, not '" + a[0].text + "'");
    world_.app.SetNextTimeAway(s);
    world_.app.AdvanceWallClock(static_cast<int64_t>(std::llround(s)));
    Scene({Token{std::string(kFactoryScene), false}});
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
    // Frames are timed in floats: a time that is 0 or infinite as a float would never move on.
    const float frame = static_cast<float>(seconds);
    if (!(frame > 0) || !std::isfinite(frame))
        throw ScriptError("dt must be more than 0 seconds and fit a float, not '" + t + "'");
    world_.clock.SetFixedFrameTime(frame);
}

void Console::Seed(const Args& a) {
    world_.random.Seed(static_cast<uint64_t>(WholeArg(a[0], "the seed", 0)));
}

void Console::Frames(const Args& a) {
    const int64_t n = WholeArg(a[0], "the number of frames", 0, kMaxFrames);
    for (int64_t i = 0; i < n && !Quitting(); ++i) RunFrame();
}

void Console::Seconds(const Args& a) {
    const double s = NumberArg(a[0], "the seconds");
    if (s < 0) throw ScriptError("the seconds must not be negative");
    const double frame = world_.clock.FixedFrameTime();
    if (!(frame > 0)) throw ScriptError("seconds needs a frame time: set one with dt");
    const double frames = std::ceil(s / frame);
    if (frames > static_cast<double>(kMaxFrames))
        throw ScriptError("seconds " + a[0].text + " would run more than 10^9 frames");
    // Frame times are floats summed into a double: allow for their rounding, or a whole
    // number of frames could come out one frame long.
    const double until = world_.clock.Time() + s - 1e-6;
    for (int64_t n = 0; world_.clock.Time() < until && n <= static_cast<int64_t>(frames) && !Quitting(); ++n)
        RunFrame();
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
    while (world_.SceneLoadPending() && !Quitting()) RunFrame();
    const uint64_t loads = world_.SceneLoads();
    world_.LoadScene(name);
    RunFrame();
    if (world_.SceneLoads() == loads && !Quitting())
        throw ScriptError("scene '" + name + "' did not load (the log says why)");
}

void Console::ExpectScene(const Args& a) {
    if (world_.SceneName() != a[0].text) failure_ = "the scene is '" + world_.SceneName() + "'";
}

void Console::Pause(const Args&) {
    // As in the window: losing the focus again while it is lost tells the game nothing new.
    if (paused_) return;
    paused_ = true;
    world_.Pause(true);
}

void Console::Resume(const Args&) {
    if (!paused_) return;
    paused_ = false;
    world_.Pause(false);
}

}  // namespace hf
