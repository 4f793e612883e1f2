#pragma once
#include "engine/audio/AudioSource.h"

namespace hf {

class World;

// What a backend gives the main loop: frame step 1 (events into input), the drawing at the
// end of the frame, a clock, and the sound device.
class Backend {
public:
    virtual ~Backend() = default;
    virtual AudioDevice& Audio() = 0;
    // Frame step 1. May call world.Quit() or world.Pause() for the window's events.
    virtual void PollEvents(World& world) = 0;
    virtual void Present(World& world) = 0;
    virtual double Seconds() = 0;  // a monotonic clock
};

}  // namespace hf
