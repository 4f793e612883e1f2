#include "engine/world/FastForward.h"

#include <chrono>
#include <utility>

#include "engine/world/World.h"

namespace hf {
namespace {

// Frames between two looks at the real clock: a look costs more than a light frame.
constexpr int64_t kFramesPerLook = 64;

}  // namespace

void FastForward::Start(Request request) {
    request_ = std::move(request);
    active_ = request_.frames > 0;
    stopped_ = false;
    played_ = 0;
}

void FastForward::Stop() {
    if (!active_) return;
    stopped_ = true;
    if (!playing_) Finish();
}

void FastForward::Cancel() {
    active_ = false;
    request_ = {};
}

void FastForward::Finish() {
    active_ = false;
    Request done = std::move(request_);
    request_ = {};
    request_.frames = done.frames;  // Total() still answers
    if (done.finished) done.finished(stopped_);
}

void FastForward::PlaySlice(World& world, double budgetSeconds) {
    if (!active_ || playing_) return;
    if (request_.onInput) request_.onInput(world.input);
    world.input = Input{};  // no one is at the controls of a played frame
    if (stopped_) {
        Finish();
        return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                       std::chrono::duration<double>(budgetSeconds));
    const float ownStep = world.clock.FixedFrameTime();
    world.clock.SetFixedFrameTime(request_.step);
    playing_ = true;
    const uint64_t scene = world.SceneLoads();
    while (played_ < request_.frames && !stopped_ && !world.HasQuit() && world.SceneLoads() == scene) {
        world.Frame();
        ++played_;
        if (request_.afterFrame) request_.afterFrame();
        if (budgetSeconds >= 0 && played_ % kFramesPerLook == 0 && Clock::now() >= until) break;
    }
    playing_ = false;
    world.clock.SetFixedFrameTime(ownStep);
    world.prefs.Commit();
    // A scene that replaced the one that asked ends the run unfinished: its step is gone.
    if (world.SceneLoads() != scene)
        Cancel();
    else if (played_ >= request_.frames || stopped_ || world.HasQuit())
        Finish();
}

}  // namespace hf
