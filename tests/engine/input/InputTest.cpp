// This frame's input and the main camera's mapping between the screen and the world.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace {

TEST(Input, WhatLastsOneFrameIsClearedAfterIt) {
    hf::Input in;
    in.mouseDown[0] = true;
    in.mouseHeld[0] = true;
    in.touchCount = 1;
    in.touch.phase = hf::TouchPhase::Began;
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonDown(3));
    EXPECT_FALSE(in.GetMouseButtonDown(-1));
    // The press lasts one frame, while the held button and the finger outlive it: a touch that has
    // just begun turns Stationary, and one that Ended or was Canceled is dropped, as the loop
    // below checks.
    in.NextFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.mouseHeld[0]);
    EXPECT_EQ(in.touchCount, 1);
    EXPECT_EQ(in.touch.phase, hf::TouchPhase::Stationary);
    for (hf::TouchPhase end : {hf::TouchPhase::Ended, hf::TouchPhase::Canceled}) {
        in.touchCount = 1;
        in.touch.phase = end;
        in.NextFrame();
        EXPECT_EQ(in.touchCount, 0);
    }
}

TEST(Camera, ScreenAndWorldMapBothWays) {
    hf::Camera cam;
    struct Case {
        hf::Vec2 screen;
        float x, y;
    };
    // At 100 pixels to the unit, screen point (360, 640) is the world's origin, and y runs the
    // opposite way. For (460, 540), x is (460 - 360) / 100 = 1 and y is (640 - 540) / 100 = 1.
    for (const Case c : {Case{{360, 640}, 0, 0}, Case{{0, 0}, -3.6f, 6.4f}, Case{{720, 1280}, 3.6f, -6.4f},
                         Case{{460, 540}, 1, 1}}) {
        const hf::Vec3 w = cam.ScreenToWorld(c.screen);
        EXPECT_NEAR(w.x, c.x, 1e-4) << c.screen.x << "," << c.screen.y;
        EXPECT_NEAR(w.y, c.y, 1e-4) << c.screen.x << "," << c.screen.y;
        const hf::Vec2 back = cam.WorldToScreen(w);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    }
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 100);
}

}  // namespace
