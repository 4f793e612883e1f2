// The window opens where it was remembered, and fullscreen and back restores its size and
// place (with no window manager to send a resize of its own). The interface scale sizes the
// window about its centre: at once when it changes, and at the start when the remembered
// window was saved at another scale. The offscreen display's usable bounds are 1024 x 768, so
// the scales that show a size of their own are below 60 %; the setting's range is the game's.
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

class WindowScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        screen.reset();
        SDL_Quit();
    }
    Screen& Open(int scalePercent, std::optional<WindowState> remembered) {
        ScreenOptions o;
        o.renderer = "software";
        o.scalePercent = scalePercent;
        o.remembered = remembered;
        std::string error;
        screen = Screen::Open(o, error);
        EXPECT_TRUE(screen) << error;
        return *screen;
    }
    WindowRect Bounds() const {
        WindowRect b;
        SDL_GetWindowPosition(screen->Window(), &b.x, &b.y);
        SDL_GetWindowSize(screen->Window(), &b.width, &b.height);
        return b;
    }
    std::optional<Screen> screen;
};

TEST_F(WindowScaleTest, ANewScaleResizesTheWindowAboutItsCentreAtOnce) {
    Screen& s = Open(100, WindowState{{20, 30, 400, 700}, 0, false, 100});
    ASSERT_EQ(Bounds(), (WindowRect{20, 30, 400, 700}));
    s.FollowInterfaceScale(0);  // none asked for: as it is
    s.FollowInterfaceScale(100);
    EXPECT_EQ(Bounds(), (WindowRect{20, 30, 400, 700}));
    s.FollowInterfaceScale(50);
    EXPECT_EQ(Bounds(), (WindowRect{40, 60, 360, 640}));  // centre (220, 380) kept
    s.FollowInterfaceScale(75);  // 540 x 960 does not fit: the largest portrait window that does
    EXPECT_EQ(Bounds(), (WindowRect{4, 0, 432, 768}));
    EXPECT_EQ(s.State(), (WindowState{{4, 0, 432, 768}, 0, false, 75}));
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(s.Renderer(), &lw, &lh);
    EXPECT_EQ(lw, kLogicalWidth);
    EXPECT_EQ(lh, kLogicalHeight);
}

TEST_F(WindowScaleTest, InFullscreenTheNewScaleIsTheSizeTheWindowTakesWhenItLeaves) {
    Screen& s = Open(100, WindowState{{20, 30, 400, 700}, 0, false, 100});
    s.ToggleFullscreen();
    const WindowRect full = Bounds();
    s.FollowInterfaceScale(50);
    EXPECT_EQ(Bounds(), full);
    EXPECT_EQ(s.State(), (WindowState{{40, 60, 360, 640}, 0, true, 50}));
    s.ToggleFullscreen();
    EXPECT_EQ(Bounds(), (WindowRect{40, 60, 360, 640}));
}

TEST_F(WindowScaleTest, ARememberedWindowKeepsItsSizeAtTheSameScaleAndTakesTheScalesAtAnother) {
    const struct {
        const char* name;
        int savedAt;
        WindowRect opened;
    } cases[] = {
        {"same scale", 50, {100, 50, 400, 700}},
        {"a file from before the scale was kept", 0, {100, 50, 400, 700}},
        {"another scale: the place kept, the size the scale's", 150, {120, 80, 360, 640}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen& s = Open(50, WindowState{{100, 50, 400, 700}, 0, false, c.savedAt});
        EXPECT_EQ(Bounds(), c.opened);
        EXPECT_EQ(s.State(), (WindowState{c.opened, 0, false, 50}));  // saved at the scale of now
        screen.reset();
    }
}

TEST_F(WindowScaleTest, WithNothingRememberedTheWindowIsTheScalesCentredOnTheDisplay) {
    Open(50, std::nullopt);
    EXPECT_EQ(Bounds(), (WindowRect{332, 64, 360, 640}));
    screen.reset();
    Open(200, std::nullopt);
    EXPECT_EQ(Bounds(), (WindowRect{296, 0, 432, 768}));
}

}  // namespace
}  // namespace hf::sdl
