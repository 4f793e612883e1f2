#pragma once
#include <cstdint>

namespace hf {

// Game time. A frame's length is either measured by the backend or fixed (tests, scripts).
class Clock {
public:
    // Longest frame the game is shown, so a stall (a dragged window, a debugger) does not
    // fling every bee past its line at once.
    static constexpr float kMaxFrame = 0.1f;

    void SetFixedFrameTime(float seconds) { fixed_ = seconds; }
    float FixedFrameTime() const { return fixed_; }
    bool IsFixed() const { return fixed_ > 0; }

    // Begins a frame; `measured` is the real time since the last frame (ignored when fixed).
    void BeginFrame(float measured) {
        deltaTime_ = IsFixed() ? fixed_ : (measured > kMaxFrame ? kMaxFrame : (measured < 0 ? 0 : measured));
        time_ += deltaTime_;
        ++frameCount_;
    }

    float DeltaTime() const { return deltaTime_; }
    double Time() const { return time_; }
    uint64_t FrameCount() const { return frameCount_; }

private:
    float fixed_ = 0;
    float deltaTime_ = 0;
    double time_ = 0;
    uint64_t frameCount_ = 0;
};

}  // namespace hf
