// The remembered window: written and read back, bad files refused in one line, and a window
// placed back on a display that exists, never off screen, its decorations included, and at the
// very place it was left.
#include "engine/services/WindowState.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace hf {
namespace {

namespace fs = std::filesystem;

fs::path File(const std::string& name) {
    return fs::temp_directory_path() / ("hf-window-" + std::to_string(::getpid()) + "-" + name) /
           "window.json";
}

TEST(WindowStateTest, WrittenStateReadsBackAndAMissingFileIsNoProblem) {
    const fs::path file = File("round");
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

// Openbox's decorations on a plain X display: a 20 px title bar, 1 px sides, a 5 px bottom edge.
constexpr WindowBorders kTitleBar{20, 1, 5, 1};

TEST(WindowStateTest, TheWindowAndItsDecorationsFitTheUsableArea) {
    EXPECT_EQ(InsideBorders({0, 0, 1920, 1080}, kTitleBar), (WindowRect{1, 20, 1918, 1055}));
    EXPECT_EQ(InsideBorders({1920, 40, 1280, 1000}, {}), (WindowRect{1920, 40, 1280, 1000}));
    const WindowRect tall{0, 0, 1280, 1400}, wide{0, 0, 1920, 1080};
    const struct {
        const char* name;
        WindowRect display, remembered, placed;
    } cases[] = {
        // 1400 - 5 - 1280: the bottom edge stays on the display.
        {"720 x 1280 left at the bottom", tall, {280, 120, 720, 1280}, {280, 115, 720, 1280}},
        {"title bar above the top", tall, {280, 0, 720, 1280}, {280, 20, 720, 1280}},
        {"side beyond the left edge", tall, {0, 50, 720, 1280}, {1, 50, 720, 1280}},
        {"side beyond the right edge", tall, {560, 50, 720, 1280}, {559, 50, 720, 1280}},
        {"taller than the display with its frame", wide, {600, 0, 608, 1080}, {600, 20, 608, 1055}},
    };
    for (const auto& c : cases) {
        const WindowState placed =
            ClampToDisplays({c.remembered, 0, false}, std::span(&c.display, 1), kTitleBar);
        EXPECT_EQ(placed.bounds, c.placed) << c.name;
    }
    // The first window at 100 % on a 1920 x 1080 display: 1080 - 20 - 5 = 1055 high, the
    // logical screen's shape (720 x 1280) gives 593 wide, centred in what the frame leaves.
    EXPECT_EQ(ScaledWindow(100, 1, wide, 960, 547, kTitleBar), (WindowRect{664, 20, 593, 1055}));
    EXPECT_EQ(ScaledWindow(100, 1, wide, 960, 540), (WindowRect{656, 0, 608, 1080}));  // no frame
}

// How window managers answer a window asked to go somewhere, as the window backend sees them:
// where a new window lands and where a moved one lands, against where it was asked to go.
struct Manager {
    const char* name;
    int newX, newY;
    int movedX, movedY;
};

TEST(WindowStateTest, AWindowComesToRestWhereItWasAskedToGoAtEveryRestart) {
    const Manager managers[] = {
        {"frame at the ask when new, SDL makes up for it when moved", 1, 20, 0, 0},
        {"frame at the ask always", 1, 20, 1, 20},
        {"the window at the ask", 0, 0, 0, 0},
    };
    const WindowRect left{300, 100, 593, 1055};
    for (const Manager& m : managers) {
        WindowRect saved = left;
        for (int restart = 0; restart < 5; ++restart) {
            const WindowRect landed{saved.x + m.newX, saved.y + m.newY, saved.width, saved.height};
            int moves = 0;
            saved = SettlePlace(saved, landed, [&](const WindowRect& ask) {
                ++moves;
                return WindowRect{ask.x + m.movedX, ask.y + m.movedY, ask.width, ask.height};
            });
            EXPECT_EQ(saved, left) << m.name << ", restart " << restart;
            EXPECT_EQ(moves, m.newX == 0 && m.newY == 0       ? 0
                             : m.movedX == 0 && m.movedY == 0 ? 1
                                                              : 2)
                << m.name;
        }
    }
}

}  // namespace
}  // namespace hf
