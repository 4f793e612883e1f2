#pragma once
// The production floor's scene on its own (no controller, so no tick clamps the honey), with
// frames of 1/60 s: the ground of the floor's tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/Runtime.h"
#include "game/state/SharedState.h"

namespace hf::test {

class FloorTest : public ::testing::Test {
protected:
    // A fresh run of the application at bee, product and machine level 1 and player `level`.
    void LoadFloor(int32_t level = 1) {
        Types().ResetClassWide();
        SharedState::BeeLevel = 1;
        SharedState::ProductLevel = 1;
        SharedState::MachineSpeed = 1;
        SharedState::Level = level;
        RuntimeOptions o;
        o.assets = HF_SOURCE_ASSETS;
        o.echoLog = false;
        rt_ = std::make_unique<Runtime>(o, audio_);
        world().clock.SetFixedFrameTime(1.0f / 60);
        world().LoadSceneNow("GameFloor");
    }
    World& world() { return rt_->world; }
    void Run(double seconds) {
        const double until = world().clock.Time() + seconds;
        while (world().clock.Time() < until - 1e-9) world().Frame();
    }

    AudioDevice audio_;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace hf::test
