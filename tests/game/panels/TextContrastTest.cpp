// Every text of both scenes can be read where it stands: against the plain rectangle drawn
// behind it, at least 4.5:1 in relative luminance, and never over a bar whose fill moves
// under it (a label over a filling bar is light on dark at one end and light on honey at the
// other).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "tests/support/Contrast.h"

namespace hf {
namespace {

using ::hf::test::Contrast;

TEST(TextContrast, TheContrastMeasureMatchesKnownPairs) {
    EXPECT_NEAR(Contrast({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(Contrast({0xF6, 0xC0, 0x26, 255}, {0xFF, 0xF6, 0xDC, 255}), 1.6, 0.05);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The first rectangle drawn behind a text: its own object's image or its nearest ancestor's.
const GameObject* Behind(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->Parent())
        if (p->Get<Image>()) return p;
    return nullptr;
}

// The colour a rectangle is drawn in: its image's, through its object's tint (a buy button out
// of the money's reach is darkened).
Color Drawn(const GameObject& o) {
    const Color c = o.Get<Image>()->color, t = o.tint;
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x * y / 255); };
    return {m(c.r, t.r), m(c.g, t.g), m(c.b, t.b), m(c.a, t.a)};
}

class TextContrastScene : public ::testing::TestWithParam<const char*> {};

TEST_P(TextContrastScene, EveryTextStandsOutFromWhatIsDrawnBehindIt) {
    Types().ResetClassWide();
    AudioDevice audio;
    RuntimeOptions o;
    o.assets = HF_SOURCE_ASSETS;
    o.echoLog = false;
    Runtime rt(o, audio);
    rt.world.LoadSceneNow(GetParam());
    int texts = 0;
    for (const auto& object : rt.world.Objects()) {
        if (!object) continue;
        const Text* text = object->Get<Text>();
        if (!text) continue;
        ++texts;
        const GameObject* behind = Behind(*object);
        // Pictures are checked by eye in the screenshots; plain rectangles by number.
        if (behind && behind->Get<Image>()->picture.empty()) {
            EXPECT_GE(Contrast(text->color, Drawn(*behind)), 4.5) << object->Path();
        }
        // A label that belongs to a bar stands beside it, not over its fill.
        for (const GameObject* p = object->Parent(); p; p = p->Parent()) {
            const Slider* bar = p->Get<Slider>();
            if (bar && !bar->interactable) {
                EXPECT_FALSE(Overlaps(object->ScreenRect(), p->ScreenRect()))
                    << object->Path() << " stands over its bar";
            }
        }
    }
    EXPECT_GT(texts, 10);
    Types().ResetClassWide();
}

INSTANTIATE_TEST_SUITE_P(BothScenes, TextContrastScene, ::testing::Values("Main", "Game"));

}  // namespace
}  // namespace hf
