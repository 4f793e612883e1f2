// The game's own scenes rendered offscreen by `--screenshot`: not blank, and the things the
// scenes put on screen are where they should be.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "SdlFixture.h"
#include "backends/sdl/SdlRunner.h"

namespace hf::sdl::test {
namespace {

class ScreenshotTest : public ::testing::Test {
protected:
    SurfacePtr Render(const std::string& scene, int frames) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        const auto file = std::filesystem::temp_directory_path() /
                          ("hf-sdl-shot-" + scene + "-" + std::to_string(::getpid()) + ".png");
        WindowOptions o;
        o.runtime.assets = HF_SOURCE_ASSETS;
        o.runtime.echoLog = false;
        o.scene = scene;
        o.screenshot = file.string();
        o.frames = frames;
        EXPECT_EQ(RunWindow(o), 0);
        SurfacePtr raw(IMG_Load(file.string().c_str()));
        std::filesystem::remove(file);
        if (!raw) return nullptr;
        return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    static size_t DistinctColours(SDL_Surface* s) {
        std::set<Uint32> colours;
        for (int y = 0; y < s->h; y += 4)
            for (int x = 0; x < s->w; x += 4) {
                const SDL_Color c = PixelAt(s, x, y);
                colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
            }
        return colours.size();
    }
};

TEST_F(ScreenshotTest, TheMenuShowsItsTitleAndStartButton) {
    SurfacePtr shot = Render("Main", 3);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, kLogicalWidth);
    EXPECT_EQ(shot->h, kLogicalHeight);
    EXPECT_GT(DistinctColours(shot.get()), 50u);
    // The honey title plate, right of its letters (rect 60,150 600x240).
    const SDL_Color plate = PixelAt(shot.get(), 640, 260);
    EXPECT_TRUE(plate.r > 200 && plate.g > 150 && plate.b < 130)
        << int(plate.r) << "," << int(plate.g) << "," << int(plate.b);
    // The green start button's lower face (rect 160,600 400x120).
    const SDL_Color start = PixelAt(shot.get(), 480, 690);
    EXPECT_TRUE(start.g > start.r + 20 && start.g > start.b + 20)
        << int(start.r) << "," << int(start.g) << "," << int(start.b);
    // Dark letters on the honey Options button, light face around them.
    int dark = 0;
    for (int x = 260; x < 460; ++x) {
        const SDL_Color c = PixelAt(shot.get(), x, 800);
        if (c.r < 110 && c.g < 90) ++dark;
    }
    EXPECT_GT(dark, 10) << "the button's label is drawn";
}

TEST_F(ScreenshotTest, TheFactoryShowsItsSkyAtTheTop) {
    SurfacePtr shot = Render("Game", 3);
    ASSERT_TRUE(shot);
    EXPECT_GT(DistinctColours(shot.get()), 50u);
    // Just below the header figures (the top 200 px) the sky shows: mostly blue.
    int sky = 0, all = 0;
    for (int y = 204; y < 240; y += 4)
        for (int x = 0; x < kLogicalWidth; x += 8, ++all) {
            const SDL_Color c = PixelAt(shot.get(), x, y);
            if (c.b > c.r + 30 && c.b > 150) ++sky;
        }
    EXPECT_GT(sky, all / 3);
}

TEST_F(ScreenshotTest, ASignalEndsTheRunAsIfTheWindowWereClosed) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.runtime.assets = HF_SOURCE_ASSETS;
    o.runtime.echoLog = false;
    o.screenshot = (std::filesystem::temp_directory_path() / "hf-sdl-signalled.png").string();
    o.frames = 1000000;  // would run for hours
    RequestQuitFromSignal();
    EXPECT_EQ(RunWindow(o), 0);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot)) << "it quit before the screenshot frame";
}

TEST_F(ScreenshotTest, WithNoDisplayTheGameSaysSoInOneLine) {
    // SDL on its own would fall back to its offscreen driver and play where nobody sees.
    const std::string driver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", "", 1);
    unsetenv("WAYLAND_DISPLAY");
    WindowOptions o;
    o.runtime.assets = HF_SOURCE_ASSETS;
    o.runtime.echoLog = false;
    ::testing::internal::CaptureStderr();
    const int code = RunWindow(o);
    const std::string said = ::testing::internal::GetCapturedStderr();
    if (!driver.empty()) setenv("SDL_VIDEODRIVER", driver.c_str(), 1);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
}

TEST_F(ScreenshotTest, ASceneThatDoesNotLoadEndsTheRunWithCodeOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowOptions o;
    o.runtime.assets = HF_SOURCE_ASSETS;
    o.runtime.echoLog = false;
    o.scene = "NoSuchScene";
    o.screenshot = (std::filesystem::temp_directory_path() / "hf-sdl-never.png").string();
    EXPECT_EQ(RunWindow(o), 1);
    EXPECT_FALSE(std::filesystem::exists(o.screenshot));
}

}  // namespace
}  // namespace hf::sdl::test
