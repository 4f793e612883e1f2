// What the frame shows: positions through the camera, draw order, mirroring, hiding, scale,
// interface controls on top of the world, fill amounts and labels.
#include <algorithm>
#include <cstring>

#include "SdlFixture.h"
#include "engine/ui/Controls.h"

namespace hf::sdl::test {
namespace {

enum class Expect { Red, Green, Blue, Backdrop };

struct Probe {
    const char* what;
    int x, y;
    Expect colour;
};

bool Matches(SDL_Color c, Expect e) {
    switch (e) {
        case Expect::Red:
            return c.r > 200 && c.g < 60 && c.b < 60;
        case Expect::Green:
            return c.g > 200 && c.r < 60 && c.b < 60;
        case Expect::Blue:
            return c.b > 200 && c.r < 60 && c.g < 60;
        case Expect::Backdrop:
            return c.r == 0xDD && c.g == 0xF3 && c.b == 0xFF;
    }
    return false;
}

class DrawingTest : public SdlWorld {
protected:
    void SetUp() override { Open(ProbeAssets(), "Probe"); }
    SurfacePtr Shot() {
        world().Frame();
        SurfacePtr s = frame->Capture(world());
        EXPECT_TRUE(s) << SDL_GetError();
        return s;
    }
};

TEST_F(DrawingTest, ObjectsAppearWhereTheCameraPutsThem) {
    // Camera at the origin, 100 logical px per unit, y up: world (x, y) is screen
    // (360 + 100x, 640 - 100y).
    const Probe probes[] = {
        {"object at (1, 2)", 460, 440, Expect::Red},
        {"just right of that object", 520, 440, Expect::Backdrop},
        {"left half of an unmirrored picture", 135, 340, Expect::Red},
        {"right half of an unmirrored picture", 185, 340, Expect::Blue},
        {"left half of a mirrored picture", 135, 940, Expect::Blue},
        {"right half of a mirrored picture", 185, 940, Expect::Red},
        {"a hidden object", 560, 940, Expect::Backdrop},
        {"the shown child of a hidden parent", 560, 1140, Expect::Backdrop},
        {"higher order drawn on top, though created first", 360, 640, Expect::Red},
        {"same order: the later-created on top", 160, 640, Expect::Green},
        {"scale 2 widens the picture", 640, 240, Expect::Red},
        {"a tint with no alpha hides the picture", 160, 140, Expect::Backdrop},
        {"interface drawn over the world, whatever the order", 650, 640, Expect::Green},
        {"plain colour image", 120, 1180, Expect::Green},
        {"filled part of a half-filled bar", 50, 1120, Expect::Blue},
        {"empty part of a half-filled bar shows the panel", 170, 1120, Expect::Green},
        {"interface siblings by order, though created first", 590, 1030, Expect::Red},
    };
    SurfacePtr s = Shot();
    ASSERT_TRUE(s);
    for (const Probe& p : probes) {
        const SDL_Color c = PixelAt(s.get(), p.x, p.y);
        EXPECT_TRUE(Matches(c, p.colour)) << p.what << " at (" << p.x << ", " << p.y << "): got " << int(c.r)
                                          << "," << int(c.g) << "," << int(c.b);
    }
}

TEST_F(DrawingTest, LabelsAreDrawnInTheirRectangleByTheirAlignment) {
    auto redIn = [](SDL_Surface* s, int x0, int x1) {
        int n = 0;
        for (int y = 1100; y < 1200; ++y)
            for (int x = x0; x < x1; ++x)
                if (Matches(PixelAt(s, x, y), Expect::Red)) ++n;
        return n;
    };
    SurfacePtr s = Shot();
    ASSERT_TRUE(s);
    EXPECT_GT(redIn(s.get(), 300, 450), 200) << "left-aligned text starts at the left edge";
    EXPECT_EQ(redIn(s.get(), 560, 700), 0);

    // A scene object's label is centred on its position, (2, -1): screen (560, 740).
    int near = 0, far = 0;
    for (int y = 700; y < 780; ++y)
        for (int x = 440; x < 700; ++x)
            if (Matches(PixelAt(s.get(), x, y), Expect::Red)) ++(std::abs(x - 560) < 70 ? near : far);
    EXPECT_GT(near, 100);
    EXPECT_EQ(far, 0);

    Object("Canvas/Label").Get<Text>()->align = "right";
    s = Shot();
    EXPECT_EQ(redIn(s.get(), 300, 440), 0);
    EXPECT_GT(redIn(s.get(), 560, 700), 200) << "right-aligned text ends at the right edge";
}

TEST_F(DrawingTest, MovesAndChangesShowInTheNextFrame) {
    Object("Red").position = {-1, -4, 0};
    Object("Canvas/Panel/Bar").Get<Image>()->fillAmount = 1;
    Object("Hidden").SetActive(true);
    SurfacePtr s = Shot();
    ASSERT_TRUE(s);
    EXPECT_TRUE(Matches(PixelAt(s.get(), 460, 440), Expect::Backdrop));
    EXPECT_TRUE(Matches(PixelAt(s.get(), 260, 1040), Expect::Red));
    EXPECT_TRUE(Matches(PixelAt(s.get(), 170, 1120), Expect::Blue));
    EXPECT_TRUE(Matches(PixelAt(s.get(), 560, 940), Expect::Red));
}

TEST_F(DrawingTest, AnimatedObjectsMoveBetweenFrames) {
    GameObject& red = Object("Red");
    red.anim.Set("Research", true);
    // The wobble turns the square: its corners sweep in and out of the frame between
    // samples, so some corner pixel changes over half a second.
    std::vector<SDL_Color> seen;
    bool changed = false;
    for (int i = 0; i < 30 && !changed; ++i) {
        SurfacePtr s = Shot();
        ASSERT_TRUE(s);
        const SDL_Color c = PixelAt(s.get(), 412, 392);
        if (!seen.empty() && (c.r != seen.front().r || c.b != seen.front().b)) changed = true;
        seen.push_back(c);
    }
    EXPECT_TRUE(changed);
}

TEST_F(DrawingTest, EveryPictureShowsThoughItsSizesKeepChanging) {
    // A window being resized: new sizes every frame move pictures to coarse sizes midway
    // through a frame; the frame still shows them all.
    for (float scale : {0.5f, 0.55f, 0.6f, 0.65f, 0.7f}) {
        world().Frame();
        frame->Draw(world(), scale);
    }
    SurfacePtr s = Shot();
    ASSERT_TRUE(s);
    EXPECT_TRUE(Matches(PixelAt(s.get(), 460, 440), Expect::Red));
    EXPECT_TRUE(Matches(PixelAt(s.get(), 640, 240), Expect::Red));
}

// A frame makes so many pictures at the most (a build without threads makes them on the
// frame's own thread); the rest are not drawn until a later frame has made them, and a
// screenshot makes them all at once.
class PictureShareTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        frame->Pictures().picturesPerFrame = 2;
    }
    // How many of the scene's five pictures (five sizes of four files) show in `s`.
    static int Shown(SDL_Surface* s) {
        const Probe pictures[] = {
            {"red", 460, 440, Expect::Red},      {"halves", 135, 340, Expect::Red},
            {"blue", 590, 640, Expect::Blue},    {"green", 160, 640, Expect::Green},
            {"wide red", 640, 240, Expect::Red},
        };
        return static_cast<int>(std::count_if(std::begin(pictures), std::end(pictures), [s](const Probe& p) {
            return Matches(PixelAt(s, p.x, p.y), p.colour);
        }));
    }
    SurfacePtr DrawnFrame() {
        world().Frame();
        frame->Draw(world(), 1);
        SurfacePtr s(
            SDL_CreateRGBSurfaceWithFormat(0, kLogicalWidth, kLogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(
            SDL_RenderReadPixels(screen->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch),
            0)
            << SDL_GetError();
        return s;
    }
};

TEST_F(PictureShareTest, AFrameMakesItsShareAndTheRestShowInTheFramesAfter) {
    std::vector<size_t> made;
    std::vector<int> shown;
    for (int f = 0; f < 4; ++f) {
        SurfacePtr s = DrawnFrame();
        made.push_back(frame->Pictures().Rasterisations());
        shown.push_back(Shown(s.get()));
    }
    EXPECT_EQ(made, (std::vector<size_t>{2, 4, 5, 5}));
    EXPECT_LT(shown.front(), 5) << "a picture not yet made is not drawn";
    EXPECT_EQ(shown.back(), 5);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);
    EXPECT_FALSE(frame->Pictures().HasPending());
}

TEST_F(PictureShareTest, AScreenshotShowsEveryPictureAtOnce) {
    DrawnFrame();
    SurfacePtr s = Shot();
    ASSERT_TRUE(s);
    EXPECT_EQ(Shown(s.get()), 5);
    EXPECT_EQ(frame->Pictures().picturesPerFrame, 2u) << "the frames after keep their share";
}

TEST_F(DrawingTest, AMissingPictureIsSkippedWithOneWarning) {
    Object("Red").picture = "probe/none.svg";
    Object("High").picture = "probe/broken.svg";
    Shot();
    Shot();
    const auto aboutProbes = std::count_if(warnings.begin(), warnings.end(), [](const std::string& w) {
        return w.find("probe/") != std::string::npos;
    });
    EXPECT_EQ(aboutProbes, 2) << ::testing::PrintToString(warnings);
    SurfacePtr s = Shot();
    EXPECT_TRUE(Matches(PixelAt(s.get(), 460, 440), Expect::Backdrop));
    EXPECT_TRUE(Matches(PixelAt(s.get(), 360, 640), Expect::Blue)) << "the object below shows through";
}

// A window of another shape: the logical screen scaled by 0.75 to fit 960 px of height,
// with bars on the sides. What is read back is the logical screen at the window's pixels.
class ScaledWindowTest : public SdlWorld {
protected:
    void SetUp() override { Open(ProbeAssets(), "Probe", 1080, 960); }
};

TEST_F(ScaledWindowTest, TheFrameIsScaledToFitTheWindow) {
    EXPECT_FLOAT_EQ(screen->PixelScale(), 0.75f);
    world().Frame();
    frame->Draw(world(), screen->PixelScale());
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(SDL_RenderReadPixels(screen->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch),
              0)
        << SDL_GetError();
    const Probe probes[] = {
        {"object at (1, 2)", 345, 330, Expect::Red},
        {"just right of it", 390, 330, Expect::Backdrop},
        {"left half of a mirrored picture", 101, 705, Expect::Blue},
        {"right half of a mirrored picture", 139, 705, Expect::Red},
        {"plain colour image", 90, 885, Expect::Green},
        {"filled part of a half-filled bar", 38, 840, Expect::Blue},
    };
    for (const Probe& p : probes) {
        const SDL_Color c = PixelAt(shot.get(), p.x, p.y);
        EXPECT_TRUE(Matches(c, p.colour)) << p.what << " at (" << p.x << ", " << p.y << "): got " << int(c.r)
                                          << "," << int(c.g) << "," << int(c.b);
    }
    const size_t made = frame->Pictures().Rasterisations();
    EXPECT_TRUE(frame->Pictures().Get("probe/red.svg", 75, 75));
    EXPECT_EQ(frame->Pictures().Rasterisations(), made)
        << "a 1 x 1 object was rasterised at 75 window pixels";
}

}  // namespace
}  // namespace hf::sdl::test
