/*
 * Open builds everything in order of dependence: SDL, the screen, the frame drawing on the
 * screen's renderer, then a Runtime with the scene loaded. Tests step the world and draw it with
 * the frame, so Open has to come before world() or Object(). TearDown takes the parts down in
 * reverse.
 */
#pragma once
// An offscreen window with the software renderer, the frame drawing and a world, for the
// window backend's tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Screen.h"
#include "engine/Runtime.h"

namespace hf::sdl::test {

inline std::filesystem::path ProbeAssets() {
    return HF_SDL_TEST_ASSETS;
}

class SdlWorld : public ::testing::Test {
protected:
    void Open(const std::filesystem::path& assets, const std::string& scene, int windowW = kLogicalWidth,
              int windowH = kLogicalHeight) {
        // The last argument 0 keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // Stops SDL from turning touches into mouse events, and the next hint the reverse, so one
        // input is not reported twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ScreenOptions o;
        o.renderer = "software";
        o.width = windowW;
        o.height = windowH;
        std::string error;
        screen = Screen::Open(o, error);
        ASSERT_TRUE(screen) << error;
        frame = FrameRenderer::Create(
            screen->Renderer(), assets, [this](const std::string& w) { warnings.push_back(w); }, error);
        ASSERT_TRUE(frame) << error;
        RuntimeOptions ro;
        ro.assets = assets;
        ro.echoLog = false;
        runtime = std::make_unique<Runtime>(ro, audio);
        // Game time per frame is fixed, however long drawing takes: 90 frames are 1.5 seconds.
        runtime->world.clock.SetFixedFrameTime(1.0f / 60);
        runtime->world.LoadSceneNow(scene);
    }
    void TearDown() override {
        // Textures and fonts have to go before the renderer, TTF and SDL they belong to.
        runtime.reset();
        frame.reset();
        screen.reset();
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
        SDL_TLSCleanup();
    }
    World& world() { return runtime->world; }
    GameObject& Object(const std::string& path) {
        GameObject* o = world().Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }

    AudioDevice audio;
    std::optional<Screen> screen;
    std::unique_ptr<FrameRenderer> frame;
    std::unique_ptr<Runtime> runtime;
    std::vector<std::string> warnings;
};

inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which may exceed width times pixel size. x and y must lie inside
    // the surface.
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 v = 0;
    std::memcpy(&v, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_Color c{};
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace hf::sdl::test
