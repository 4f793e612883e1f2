// The remembered window: written and read back, bad files refused in one line, and a window
// placed back on a display that exists, never off screen.
#include "engine/services/WindowState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace hf {
namespace {

namespace fs = std::filesystem;

// Each name gets a folder of its own, with the process id in it so that parallel runs stay apart.
// The tests remove the whole parent folder at the end, so nothing else may live there.
fs::path File(const std::string& name) {
    return fs::temp_directory_path() / ("hf-window-" + std::to_string(::getpid()) + "-" + name) /
           "window.json";
}

TEST(WindowStateTest, WrittenStateReadsBackAndAMissingFileIsNoProblem) {
    const fs::path file = File("round");
    // The position is negative on purpose: a display left of the main one has such coordinates,
    // and they must survive the round trip.
    const WindowState s{{-40, 25, 700, 900}, 1, true};
    ASSERT_TRUE(WriteWindowState(file, s));  // creates the settings folder
    std::string problem;
    EXPECT_EQ(ReadWindowState(file, problem), s);
    EXPECT_EQ(problem, "");
    const WindowState scaled{{0, 0, 540, 960}, 0, false, 150};
    ASSERT_TRUE(WriteWindowState(file, scaled));
    EXPECT_EQ(ReadWindowState(file, problem), scaled);
    // A file from before the scale was kept reads as "the scale of now".
    std::ofstream(file)
        << R"({"x": 1, "y": 2, "width": 540, "height": 960, "display": 0, "fullscreen": false})";
    EXPECT_EQ(ReadWindowState(file, problem), (WindowState{{1, 2, 540, 960}, 0, false, 0}));
    // No state and no problem together mean that nothing was remembered yet. A bad file also gives
    // no state, but it fills in the problem.
    EXPECT_FALSE(ReadWindowState(file.parent_path() / "none.json", problem));
    EXPECT_EQ(problem, "");
    fs::remove_all(file.parent_path());
}

TEST(WindowStateTest, BadFilesAreRefusedNamingWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"not json", "window.json"},
        {"[1, 2]", "not a remembered window"},
        {R"({"x": 0, "y": 0, "width": 10, "height": 10, "display": 0})", "not a remembered window"},
        {R"({"x": 0.5, "y": 0, "width": 10, "height": 10, "display": 0, "fullscreen": false})",
         "'x' must be"},
        {R"({"x": 0, "y": 0, "width": 99999999999, "height": 10, "display": 0, "fullscreen": false})",
         "'width' must be"},
        {R"({"x": 0, "y": 0, "width": 10, "display": 0, "fullscreen": false})", "'height' must be"},
        {R"({"x": 0, "y": 0, "width": 10, "height": 10, "display": 0, "fullscreen": false, "interfaceScale": 0})",
         "'interfaceScale' must be"},
        {R"({"x": 0, "y": 0, "width": 10, "height": 10, "display": 0, "fullscreen": false, "interfaceScale": 1.5})",
         "'interfaceScale' must be"},
    };
    const fs::path file = File("bad");
    // Opening a stream creates the file but not its folder, so the folder has to exist first.
    fs::create_directories(file.parent_path());
    for (const auto& c : cases) {
        std::ofstream(file) << c.text;
        std::string problem;
        EXPECT_FALSE(ReadWindowState(file, problem)) << c.text;
        EXPECT_NE(problem.find(c.says), std::string::npos) << c.text << ": " << problem;
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
    fs::remove_all(file.parent_path());
}

TEST(WindowStateTest, AWindowIsPlacedOnADisplayThatExists) {
    // The displays stand side by side: the second covers x from 1920 up to 3200.
    const WindowRect displays[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const struct {
        const char* name;
        WindowState remembered;
        WindowState placed;
    } cases[] = {
        {"inside stays", {{100, 50, 540, 960}, 0, false}, {{100, 50, 540, 960}, 0, false}},
        {"second display", {{2000, 10, 540, 960}, 1, true}, {{2000, 10, 540, 960}, 1, true}},
        {"display gone", {{3500, 10, 540, 960}, 2, false}, {{1380, 10, 540, 960}, 0, false}},
        {"off the left", {{-900, -50, 540, 960}, 0, false}, {{0, 0, 540, 960}, 0, false}},
        {"taller than the display", {{0, 0, 540, 4000}, 1, false}, {{1920, 0, 540, 1024}, 1, false}},
        {"below the least size", {{10, 10, 20, 30}, 0, false}, {{10, 10, 180, 320}, 0, false}},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampToDisplays(c.remembered, displays), c.placed) << c.name;
    // With no display known, nothing is moved.
    EXPECT_EQ(ClampToDisplays(cases[3].remembered, {}), cases[3].remembered);
}

// At 100 % the window is 720 x 1280, multiplied by the percentage and by a density of at least
// one. Around the centre 1000, 1000 that puts its corner at 1000 - 360 = 640 and 1000 - 640 = 360.
TEST(WindowStateTest, AScaledWindowIsTheScaleOfTheLogicalScreenFittedToItsDisplay) {
    const WindowRect desk{0, 0, 3840, 2160}, laptop{1920, 0, 1366, 740};
    const struct {
        const char* name;
        int percent;
        float density;
        WindowRect usable;
        int centreX, centreY;
        WindowRect window;
    } cases[] = {
        {"100 %", 100, 1, desk, 1000, 1000, {640, 360, 720, 1280}},
        {"75 %", 75, 1, desk, 1000, 1000, {730, 520, 540, 960}},
        {"150 %", 150, 1, desk, 1920, 1080, {1380, 120, 1080, 1920}},
        {"a high-density display doubles it", 75, 2, desk, 1920, 1080, {1380, 120, 1080, 1920}},
        {"a density below one counts as one", 100, 0.5f, desk, 1000, 1000, {640, 360, 720, 1280}},
        {"too tall: the largest that fits", 200, 1, desk, 1920, 1080, {1313, 0, 1215, 2160}},
        {"the centre kept where it can be", 100, 1, laptop, 2100, 400, {1920, 0, 416, 740}},
        {"a display smaller than the least window", 100, 1, {0, 0, 100, 200}, 50, 100, {0, 0, 100, 200}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaledWindow(c.percent, c.density, c.usable, c.centreX, c.centreY), c.window) << c.name;
}

}  // namespace
}  // namespace hf
