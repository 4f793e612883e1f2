// The frame's shortcuts (panels copied from their textures, what an opaque draw hides left
// out) draw exactly the frame that drawing everything as it comes draws: the factory alone and
// with each panel open, and a cached panel whose contents change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "SdlFixture.h"
#include "engine/ui/Controls.h"
#include "game/factory/GameController.h"

namespace hf::sdl::test {
namespace {

class PanelCacheTest : public SdlWorld {
protected:
    // The factory of a returning player, a second or two in.
    void OpenFactory() {
        if (!runtime) Open(HF_SOURCE_ASSETS, "Game");
        runtime->prefs->SetInt("Howtoplay", 1);
        world().LoadSceneNow("Game");
        Run(90);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            world().Frame();
            frame->Draw(world(), 1);
        }
    }
    void OpenPanel(const std::string& handler) {
        Component* controller = world().FindFirst<GameController>();
        ASSERT_TRUE(controller);
        const OpInfo* op = controller->Type().FindOp(handler);
        ASSERT_TRUE(op) << handler;
        op->call(controller);
        Run(3);  // opened, drawn into its texture, then copied
    }
    SurfacePtr Shot(bool plain) {
        frame->Scene().plain = plain;
        SurfacePtr s = frame->Capture(world());
        frame->Scene().plain = false;
        return s;
    }
    // The pixels two frames differ in, and the first of them.
    static std::string Difference(SDL_Surface* a, SDL_Surface* b) {
        int count = 0, fx = -1, fy = -1;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
            for (int x = 0; x < a->w; ++x)
                if (std::memcmp(ra + x * 4, rb + x * 4, 4) != 0 && count++ == 0) fx = x, fy = y;
        }
        return count == 0 ? ""
                          : std::to_string(count) + " pixels, first at " + std::to_string(fx) + "," +
                                std::to_string(fy);
    }
    void ExpectSameAsPlain(const std::string& what) {
        SurfacePtr quick = Shot(false), plain = Shot(true);
        ASSERT_TRUE(quick && plain);
        EXPECT_EQ(Difference(quick.get(), plain.get()), "") << what;
    }
};

TEST_F(PanelCacheTest, TheFactoryAndEveryPanelLookAsDrawnInFull) {
    OpenFactory();
    ExpectSameAsPlain("the factory");
    for (const char* handler : {"OpenHire", "OpenResearch", "OpenUpgrade", "OpenProduct", "OpenReport",
                                "OpenBeeReSearch", "OpenProductReSearch", "OpenBeePeak", "OpenProductPeak",
                                "OpenMenu", "OpenHowtoHire", "OpenOption", "OpenNoMoney"}) {
        OpenFactory();  // one panel at a time
        OpenPanel(handler);
        ExpectSameAsPlain(handler);
    }
}

TEST_F(PanelCacheTest, ACachedPanelIsDrawnAgainWhenItsContentsChange) {
    OpenFactory();
    OpenPanel("OpenBeeReSearch");
    const std::string panel = "Canvas/PopupBeeResearch";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a label's text", [&] { Object(panel + "/Title").Get<Text>()->text = "Bees Bees"; }},
        {"a label's colour",
         [&] {
             Object(panel + "/Title").Get<Text>()->color = Color{20, 200, 60, 255};
         }},
        {"a card hidden", [&] { Object(panel + "/Card4").SetActive(false); }},
        {"a card's colour",
         [&] {
             Object(panel + "/Card2").Get<Image>()->color = Color{10, 10, 90, 255};
         }},
    };
    for (const auto& [what, change] : changes) {
        SurfacePtr before = Shot(false);
        change();
        SurfacePtr after = Shot(false);
        ASSERT_TRUE(before && after);
        EXPECT_NE(Difference(before.get(), after.get()), "") << what << " did not show";
        ExpectSameAsPlain(what);
        Run(2);
    }
}

// A renderer that lost what its target textures held has every panel drawn anew.
TEST_F(PanelCacheTest, APanelIsDrawnAnewAfterTheRendererLosesItsTargets) {
    OpenFactory();
    OpenPanel("OpenBeeReSearch");
    const size_t redraws = frame->Scene().Panels().Redraws();
    Run(1);
    ASSERT_EQ(frame->Scene().Panels().Redraws(), redraws) << "an unchanged panel is copied";
    const size_t cached = frame->Scene().Panels().Size();  // the header and the bar are panels too
    frame->Scene().Panels().Forget();
    Run(1);
    EXPECT_EQ(frame->Scene().Panels().Redraws(), redraws + cached);
    ExpectSameAsPlain("after the reset");
}

// A label that changes every frame (a running count) has the panel drawn directly, not into
// its texture first: drawn so, it looks as drawn in full too.
TEST_F(PanelCacheTest, APanelChangingEveryFrameLooksAsDrawnInFull) {
    OpenFactory();
    OpenPanel("OpenBeeReSearch");
    // A card large enough to hide what lies under it, so that its own contents must not be.
    Object("Canvas/PopupBeeResearch/Card2").rect = Rect{20, 76, 620, 500};
    Text& title = *Object("Canvas/PopupBeeResearch/Title").Get<Text>();
    title.text = "1";
    Shot(false);
    title.text = "2";
    const size_t redraws = frame->Scene().Panels().Redraws();
    SurfacePtr quick = Shot(false), plain = Shot(true);
    ASSERT_EQ(frame->Scene().Panels().Redraws(), redraws) << "the second change in a row is drawn directly";
    ASSERT_TRUE(quick && plain);
    EXPECT_EQ(Difference(quick.get(), plain.get()), "");
}

// In a window smaller than the logical screen the output pixels are not logical ones: what
// the shortcuts leave out and the panel's texture still meet the rest to the pixel.
TEST_F(PanelCacheTest, AScaledWindowLooksAsDrawnInFull) {
    Open(HF_SOURCE_ASSETS, "Game", kLogicalWidth * 3 / 4, kLogicalHeight * 3 / 4);
    OpenFactory();
    OpenPanel("OpenBeeReSearch");
    auto read = [&](bool plain) {
        frame->Scene().plain = plain;
        frame->Draw(world(), screen->PixelScale());
        frame->Scene().plain = false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(screen->Renderer(), &w, &h);
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        EXPECT_EQ(
            SDL_RenderReadPixels(screen->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch),
            0);
        return s;
    };
    SurfacePtr quick = read(false), plain = read(true);
    EXPECT_EQ(Difference(quick.get(), plain.get()), "");
}

}  // namespace
}  // namespace hf::sdl::test
