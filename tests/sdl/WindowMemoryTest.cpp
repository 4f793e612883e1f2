// The window opens where it was remembered, and fullscreen and back restores its size and
// place (with no window manager to send a resize of its own).
#include <gtest/gtest.h>

#include <cstdlib>

#include "backends/sdl/Screen.h"

namespace hf::sdl {
namespace {

TEST(WindowMemoryTest, RememberedWindowOpensThereAndSurvivesFullscreenTwice) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        ScreenOptions o;
        o.renderer = "software";
        o.remembered = WindowState{{20, 30, 400, 700}, 0, false};
        std::string error;
        std::optional<Screen> screen = Screen::Open(o, error);
        ASSERT_TRUE(screen) << error;
        const WindowState opened = screen->State();
        EXPECT_EQ(opened.bounds.width, 400);
        EXPECT_EQ(opened.bounds.height, 700);
        EXPECT_FALSE(opened.fullscreen);
        screen->ToggleFullscreen();
        EXPECT_TRUE(screen->State().fullscreen);
        EXPECT_EQ(screen->State().bounds, opened.bounds);  // the windowed bounds are what is kept
        screen->ToggleFullscreen();
        EXPECT_EQ(screen->State(), opened);
        int lw = 0, lh = 0;
        SDL_RenderGetLogicalSize(screen->Renderer(), &lw, &lh);
        EXPECT_EQ(lw, kLogicalWidth);
        EXPECT_EQ(lh, kLogicalHeight);
    }
    SDL_Quit();
}

}  // namespace
}  // namespace hf::sdl
