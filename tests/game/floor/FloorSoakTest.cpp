// The floor at its strongest for a few simulated minutes: what is in flight stays bounded, so
// nothing is left behind and no timer piles up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Runtime.h"
#include "game/feedback/FloatingTextHandler.h"
#include "game/floor/Bee.h"
#include "game/floor/Product.h"
#include "game/state/SharedState.h"

namespace {

using hf::SharedState;

TEST(FloorSoakTest, InFlightObjectsAndTimersStayBounded) {
    hf::Types().ResetClassWide();
    SharedState::BeeLevel = 13;
    SharedState::ProductLevel = 10;
    SharedState::MachineSpeed = 11;
    SharedState::Level = 1;
    hf::AudioDevice audio;
    hf::RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.echoLog = false;
    hf::Runtime rt(o, audio);
    hf::World& world = rt.world;
    world.clock.SetFixedFrameTime(1.0f / 60);
    world.LoadSceneNow("GameFloor");
    const size_t sceneObjects = world.Objects().size();

    // Bees: 6.1 units at 2.0 to 2.5 units/s (2.44 to 3.05 s), one every 0.1 s, so at most 31
    // in flight. Products: 5 units at 2.2 units/s, one every 0.7 s, so at most 4 on the belt.
    // Markers live half a second; as the bees' speeds differ, the arrivals of 1.13 s of spawns
    // can fall within one such half second: at most 12 bee markers and 1 product marker.
    size_t maxBees = 0, maxProducts = 0, maxMarkers = 0, maxObjects = 0, maxTimers = 0;
    int32_t lastMoney = 0, lastHoneyTotol = 0;
    for (int second = 1; second <= 180; ++second) {
        while (world.clock.Time() < second) world.Frame();
        if (second < 10) continue;  // the belt and the flight path fill up first
        maxBees = std::max(maxBees, world.FindAll(hf::Bee13::StaticType()).size());
        maxProducts = std::max(maxProducts, world.FindAll(hf::Product10::StaticType()).size());
        maxMarkers = std::max(maxMarkers, world.FindAll(hf::FloatingTextHandler::StaticType()).size());
        maxObjects = std::max(maxObjects, world.Objects().size());
        maxTimers = std::max(maxTimers, world.timers.Count());
        EXPECT_GT(SharedState::Money, lastMoney) << "at " << second << " s";
        EXPECT_GT(SharedState::HoneyTotol, lastHoneyTotol) << "at " << second << " s";
        lastMoney = SharedState::Money;
        lastHoneyTotol = SharedState::HoneyTotol;
    }
    EXPECT_GE(maxBees, 24u);
    EXPECT_LE(maxBees, 32u);
    EXPECT_GE(maxProducts, 3u);
    EXPECT_LE(maxProducts, 4u);
    EXPECT_LE(maxMarkers, 13u);
    EXPECT_LE(maxObjects, sceneObjects + 32 + 4 + 13);
    EXPECT_LE(maxTimers, 2u + 13u);  // the two spawners' attempts and the markers' removals
    EXPECT_TRUE(world.FindAll(hf::Bee::StaticType()).empty());
    EXPECT_TRUE(world.FindAll(hf::Product::StaticType()).empty());
}

}  // namespace
