// Every label of both scenes against what is drawn behind it: the colour of the nearest panel,
// button or picture under it (a picture's average colour where it is opaque), at a contrast of
// 4.5:1 or more. A label with nothing of the interface under it stands over the moving scene
// (clouds, bees, the floor), where no colour of its own can be read everywhere: it needs a
// backdrop. A label reaching past an object is not on it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "engine/ui/Controls.h"
#include "tests/support/Contrast.h"

namespace hf::sdl::test {
namespace {

constexpr double kLeastContrast = 4.5;

using ::hf::test::Contrast;

Color Multiply(Color a, Color b) {
    auto m = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x * y / 255); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

class LabelContrastTest : public SdlWorld {
protected:
    // The average colour of a picture where it is mostly opaque.
    std::optional<Color> PictureColour(const std::string& picture) {
        if (auto it = pictures_.find(picture); it != pictures_.end()) return it->second;
        std::optional<Color> out;
        const std::string file = (std::filesystem::path(HF_SOURCE_ASSETS) / "art" / picture).string();
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            if (SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
                double r = 0, g = 0, b = 0, n = 0;
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x) {
                        const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                        if (p[3] < 128) continue;
                        r += p[0];
                        g += p[1];
                        b += p[2];
                        ++n;
                    }
                if (n > 0)
                    out = Color{static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n),
                                static_cast<uint8_t>(b / n), 255};
                SDL_FreeSurface(s);
            }
            SDL_FreeSurface(loaded);
        }
        pictures_[picture] = out;
        return out;
    }
    // The colour drawn under a label: that of the nearest object, the label's own or above it,
    // that draws something; none when the label stands over the scene.
    std::optional<Color> Backdrop(const GameObject& label) {
        const Rect box = label.ScreenRect();
        for (const GameObject* o = &label; o; o = o->Parent()) {
            const Image* image = o->Get<Image>();
            const std::string& picture = image ? image->picture : o->picture;
            if (!image && picture.empty()) continue;
            const Rect r = o->ScreenRect();  // a label placed beside its parent is not on it
            if (box.x < r.x || box.y < r.y || box.x + box.w > r.x + r.w || box.y + box.h > r.y + r.h)
                continue;
            const Color tint = image ? Multiply(image->color, o->tint) : o->tint;
            if (picture.empty()) return tint;
            if (const std::optional<Color> c = PictureColour(picture)) return Multiply(*c, tint);
        }
        return std::nullopt;
    }
    std::vector<std::string> Faults() {
        std::vector<std::string> out;
        for (const auto& o : world().Objects()) {
            if (!o || !o->ui) continue;
            const Text* text = o->Get<Text>();
            if (!text || text->text.empty()) continue;
            const std::optional<Color> behind = Backdrop(*o);
            if (!behind) {
                out.push_back(o->Path() + ": \"" + text->text + "\" has no backdrop over the moving scene");
                continue;
            }
            const double c = Contrast(text->color, *behind);
            if (c < kLeastContrast) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%.2f", c);
                out.push_back(o->Path() + ": \"" + text->text + "\" stands at " + ratio + ":1");
            }
        }
        return out;
    }
    void ExpectReadable() {
        for (const std::string& fault : Faults()) ADD_FAILURE() << fault;
    }
    std::map<std::string, std::optional<Color>> pictures_;
};

TEST_F(LabelContrastTest, EveryLabelOfTheMenuCanBeRead) {
    Open(HF_SOURCE_ASSETS, "Main");
    ExpectReadable();
}

TEST_F(LabelContrastTest, EveryLabelOfTheFactoryCanBeRead) {
    Open(HF_SOURCE_ASSETS, "Game");
    ExpectReadable();
}

TEST_F(LabelContrastTest, APlantedPaleColourIsFound) {
    Open(HF_SOURCE_ASSETS, "Game");
    world().Find("Canvas/PopupNoMoney/Title")->Get<Text>()->color = Color{90, 60, 30, 255};
    const std::vector<std::string> faults = Faults();
    EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) {
        return f.rfind("Canvas/PopupNoMoney/Title:", 0) == 0;
    }));
}

}  // namespace
}  // namespace hf::sdl::test
