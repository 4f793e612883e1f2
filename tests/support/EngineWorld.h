#pragma once
// One world on the test assets, with an in-memory store, a quiet log and a silent sound
// device: the ground of the engine's tests.
#include <gtest/gtest.h>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"

namespace hf::test {

inline RuntimeOptions TestOptions() {
    RuntimeOptions o;
    o.assets = HF_TEST_ASSETS_DIR;
    o.echoLog = false;
    return o;
}

// Frames of a quarter second, so times in the tests are easy to count.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() { world.clock.SetFixedFrameTime(0.25f); }
    AudioDevice audio;
    Runtime rt{TestOptions(), audio};
    World& world = rt.world;
};

}  // namespace hf::test
