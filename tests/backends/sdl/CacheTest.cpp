// Pictures rasterised once per drawn size, labels rendered once per text and size.
#include <gtest/gtest.h>

#include "SdlFixture.h"
#include "backends/sdl/PictureCache.h"
#include "backends/sdl/TextCache.h"

namespace hf::sdl::test {
namespace {

// Checks that drawn pictures and labels are made once and then reused. The tests watch the counts
// of rasterisations and renders and compare texture pointers, so a hit shows as an unchanged
// count. Frames matter as much as requests: EndFrame is what lets the caches notice sizes that
// keep changing, return to exact sizes and drop unused textures. The fixture supplies a software
// renderer, and each test makes its own cache on it.
TEST(PictureSizeTest, RoundsUpWithinAnEighth) {
    // The result is at least the size asked for, so a picture is not stretched, and the excess is
    // bounded: 100 may become at most 100 + 12 = 112, and 20 at most 23.
    for (int n = 1; n <= 3000; ++n) {
        const int r = PictureCache::RoundUpSize(static_cast<float>(n));
        ASSERT_GE(r, n);
        ASSERT_LE(r, n <= 32 ? n + 3 : n + n / 8) << n;
    }
    // A plain ceiling would give 105, which the next step would take to 112.
    EXPECT_EQ(PictureCache::RoundUpSize(104.004f), 104) << "float noise does not step up a size";
}

// A software renderer on a plain surface: no window needed.
class CacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        ASSERT_TRUE(renderer) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer draws into the surface, so it goes first; the surface is released later
        // with the fixture.
        renderer.reset();
        // Only the label tests start SDL_ttf. Their caches are locals and already gone here, so no
        // font outlives the library.
        if (TTF_WasInit()) TTF_Quit();
        SDL_TLSCleanup();
    }
    SurfacePtr surface;
    RendererPtr renderer;
    std::vector<std::string> warnings;
};

TEST_F(CacheTest, APictureIsRasterisedOncePerDrawnSize) {
    PictureCache cache(renderer.get(), ProbeAssets() / "art",
                       [&](const std::string& w) { warnings.push_back(w); });
    EXPECT_EQ(cache.Rasterisations(), 0u) << "nothing before it is drawn";
    const Picture* a = cache.Get("probe/red.svg", 100, 100);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->w, 100) << "at the drawn size exactly, so it is copied without scaling";
    // Both sides round to 100, so the same texture comes back.
    EXPECT_EQ(cache.Get("probe/red.svg", 100.2f, 99.9f), a);
    EXPECT_EQ(cache.Rasterisations(), 1u);
    const Picture* big = cache.Get("probe/red.svg", 300, 300);
    ASSERT_TRUE(big);
    EXPECT_NE(big, a);
    EXPECT_EQ(big->w, 300);
    EXPECT_TRUE(big->opaque);
    EXPECT_FALSE(cache.Get("ui/none.svg", 10, 10));
    // The picture that could not be loaded does not count as a rasterisation.
    EXPECT_EQ(cache.Rasterisations(), 2u);
    const Picture* huge = cache.Get("probe/red.svg", 40000, 40000);  // an object zoomed far in
    ASSERT_TRUE(huge);
    // The size is capped, so a far zoom cannot ask for a texture of 40000 pixels a side.
    EXPECT_EQ(huge->w, 4096);
    EXPECT_EQ(warnings.size(), 1u) << "the missing one";
}

TEST_F(CacheTest, APictureWhoseSizeKeepsChangingMovesToCoarseSizes) {
    PictureCache cache(renderer.get(), ProbeAssets() / "art", nullptr);
    for (int frame = 0; frame < 40; ++frame) {  // a pulse: a new size every frame
        const float size = 100 + static_cast<float>(frame);
        const Picture* p = cache.Get("probe/blue.svg", size, size);
        ASSERT_TRUE(p);
        EXPECT_GE(p->w, static_cast<int>(size)) << "never drawn larger than rasterised";
        cache.EndFrame();
    }
    // Four exact sizes, then the ladder: 104, 112, 120, 128 and 144 cover 104..139.
    EXPECT_LE(cache.Rasterisations(), static_cast<size_t>(PictureCache::kChurn) + 5);
    // The pulse is over: after a quiet second the picture is drawn at its exact size again.
    for (int frame = 0; frame < 130; ++frame) {
        cache.Get("probe/blue.svg", 139, 139);
        cache.EndFrame();
    }
    // On the ladder this size would be drawn from 144, so a width of 139 proves the return to
    // exact sizes.
    EXPECT_EQ(cache.Get("probe/blue.svg", 139, 139)->w, 139);
}

TEST_F(CacheTest, DeferredPicturesAreRasterisedTogether) {
    PictureCache cache(renderer.get(), ProbeAssets() / "art", nullptr);
    // A miss now returns null and is queued instead of being rasterised on the spot.
    cache.deferMisses = true;
    EXPECT_FALSE(cache.Get("probe/red.svg", 40, 40));
    EXPECT_FALSE(cache.Get("probe/red.svg", 40, 40));
    EXPECT_FALSE(cache.Get("probe/blue.svg", 60, 30));
    EXPECT_FALSE(cache.Get("probe/broken.svg", 60, 30)) << "not an SVG: refused when read";
    // Red was asked for twice at one size and is queued once; with blue that makes two, as the
    // broken picture is not queued.
    EXPECT_EQ(cache.RasterisePending(), 2u);
    EXPECT_FALSE(cache.HasPending());
    EXPECT_TRUE(cache.Get("probe/red.svg", 40, 40));
    EXPECT_TRUE(cache.Get("probe/blue.svg", 60, 30));
    EXPECT_FALSE(cache.Get("probe/broken.svg", 60, 30));
    EXPECT_FALSE(cache.HasPending()) << "a broken picture is not tried again";
    EXPECT_EQ(cache.Rasterisations(), 2u);
}

TEST_F(CacheTest, BadPicturesAreWarnedOnceAndNeverRead) {
    PictureCache cache(renderer.get(), ProbeAssets() / "art",
                       [&](const std::string& w) { warnings.push_back(w); });
    // One file is missing, one is no SVG, and two paths lead out of the art folder, by .. and by
    // an absolute path. A second size does not bring a second warning, hence four.
    for (const char* bad :
         {"probe/missing.svg", "probe/broken.svg", "../scenes/Probe.json", "/absolute/red.svg"}) {
        EXPECT_FALSE(cache.Get(bad, 50, 50)) << bad;
        EXPECT_FALSE(cache.Get(bad, 80, 80)) << bad;
    }
    EXPECT_EQ(warnings.size(), 4u);
}

TEST_F(CacheTest, OldTexturesGoWhenTheCacheIsFull) {
    PictureCache cache(renderer.get(), ProbeAssets() / "art", nullptr);
    // Room for three 128 by 128 pictures at 4 bytes a pixel, 196608 bytes. The loop asks for 12
    // sizes, so fewer than 12 textures means that some were let go.
    cache.budgetBytes = 3 * 128 * 128 * 4;
    for (int size = 40; size <= 128; size += 8) {
        cache.Get("probe/blue.svg", static_cast<float>(size), static_cast<float>(size));
        cache.EndFrame();
    }
    cache.EndFrame();
    cache.EndFrame();
    EXPECT_LT(cache.TextureCount(), 12u);
    EXPECT_GE(cache.TextureCount(), 1u);
}

TEST_F(CacheTest, ALabelIsRenderedAgainOnlyWhenItsTextColourOrSizeChanges) {
    std::string error;
    std::optional<TextCache> text = TextCache::Open(renderer.get(), FindFont(ProbeAssets()), error);
    ASSERT_TRUE(text) << error;
    // The addresses serve as the identity of the labels; the values are not used.
    int label = 0, other = 0;
    const TextTexture first = text->Get(&label, "1200", 32, 0, 0);
    ASSERT_TRUE(first.texture);
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(text->Get(&label, "1200", 32, 0, 0).texture, first.texture);
        text->EndFrame();
    }
    EXPECT_EQ(text->Renders(), 1u);
    text->Get(&label, "1201", 32, 0, 0);
    EXPECT_EQ(text->Renders(), 2u);
    const TextTexture bigger = text->Get(&label, "1201", 48, 0, 0);
    EXPECT_EQ(text->Renders(), 3u);
    EXPECT_GT(bigger.h, first.h);
    text->Get(&label, "1201", 48, 0, 0, Color{255, 0, 0, 255});
    EXPECT_EQ(text->Renders(), 4u);
    text->Get(&other, "1201", 48, 0, 0);
    EXPECT_EQ(text->Renders(), 5u) << "each label has its own texture";
    EXPECT_FALSE(text->Get(&other, "", 48, 0, 0).texture);
    // Many frames pass without a Get for either label, which is what makes the cache drop them.
    for (int frame = 0; frame < 70; ++frame) text->EndFrame();
    EXPECT_EQ(text->Size(), 0u) << "labels no longer drawn let go of their textures";
}

TEST_F(CacheTest, LongLabelsWrapToTheirWidth) {
    std::string error;
    std::optional<TextCache> text = TextCache::Open(renderer.get(), FindFont(ProbeAssets()), error);
    ASSERT_TRUE(text) << error;
    int a = 0, b = 0;
    const std::string words = "the bees bring honey to the tank every few seconds";
    // A width of 0 means no wrapping and gives the height of a single line to compare with.
    const TextTexture line = text->Get(&a, words, 30, 0, 0);
    const TextTexture wrapped = text->Get(&b, words, 30, 300, 0);
    EXPECT_LE(wrapped.w, 300);
    EXPECT_GT(wrapped.h, 2 * line.h);
}

}  // namespace
}  // namespace hf::sdl::test
