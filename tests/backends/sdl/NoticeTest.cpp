// The log's notices for the player are drawn as a strip on top of the frame, until cleared.
#include "SdlFixture.h"

namespace hf::sdl::test {
namespace {

class NoticeTest : public SdlWorld {
protected:
    void SetUp() override { Open(ProbeAssets(), "Probe"); }
    SDL_Color TopLeft() {
        world().Frame();
        SurfacePtr s = frame->Capture(world());
        EXPECT_TRUE(s) << SDL_GetError();
        return s ? PixelAt(s.get(), 4, 4) : SDL_Color{};
    }
    static bool Strip(SDL_Color c) { return c.r > 120 && c.g < 70 && c.b < 70; }
};

TEST_F(NoticeTest, ANoticeShowsAsAStripUntilItIsCleared) {
    EXPECT_FALSE(Strip(TopLeft()));
    world().log.SetNotice("progress", "Progress cannot be saved: the disk is full");
    EXPECT_TRUE(Strip(TopLeft()));
    world().log.SetNotice("progress", "");
    EXPECT_FALSE(Strip(TopLeft()));
}

}  // namespace
}  // namespace hf::sdl::test
