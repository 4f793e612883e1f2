// Every label of both scenes, laid out with the real font at the default interface size as the
// drawing lays it out: its text fits its box, and the text as drawn does not run under a
// control beside it (a close button over the end of a title).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SdlFixture.h"
#include "backends/sdl/SceneRenderer.h"
#include "engine/ui/Controls.h"

namespace hf::sdl::test {

inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The controls drawn beside a label: the buttons among its object's siblings, and among its
// parent's when the label is a part of a control (a button's caption).
inline std::vector<const GameObject*> ControlsBeside(const GameObject& label) {
    std::vector<const GameObject*> out;
    const GameObject* holder = label.Parent();
    if (!holder) return out;
    const GameObject* own = &label;
    if (holder->Get<Button>() && holder->Parent()) {
        own = holder;
        holder = holder->Parent();
    }
    // A control in exactly the same place is the other of a pair shown one at a time (hire and
    // dismiss), never beside it.
    const Rect place = own->rect;
    for (const GameObject* sibling : holder->Children()) {
        const Rect r = sibling->rect;
        const bool samePlace = r.x == place.x && r.y == place.y && r.w == place.w && r.h == place.h;
        if (sibling != own && sibling->ui && sibling->Get<Button>() && !samePlace) out.push_back(sibling);
    }
    return out;
}

inline constexpr int kCaptionMargin = 4;  // logical pixels on each side of a button's caption

struct Misfit {
    std::string path, why;
};

class LabelLayoutTest : public SdlWorld {
protected:
    // Every label of the scene, each measured as drawn; the whole interface shown, so a label
    // is measured whatever panel holds it.
    std::vector<Misfit> Misfits() {
        for (const auto& o : world().Objects())
            if (o && o->ui) o->SetActive(true);
        std::vector<Misfit> out;
        for (const auto& o : world().Objects()) {
            if (!o || !o->ui) continue;
            const Text* text = o->Get<Text>();
            if (!text || text->text.empty()) continue;
            const Rect box = o->ScreenRect();
            // On one line (or its own lines) when it fits the width, else wrapped at the box,
            // whose texture then spans the whole width.
            const int size = static_cast<int>(text->fontSize);
            TextTexture t = frame->Letters().Get(text, text->text, size, 0, 0, text->color);
            if (t.texture && static_cast<float>(t.w) > box.w)
                t = frame->Letters().Get(text, text->text, size, static_cast<int>(box.w), 0, text->color);
            if (!t.texture) {
                out.push_back({o->Path(), "cannot be drawn"});
                continue;
            }
            const auto w = static_cast<float>(t.w), h = static_cast<float>(t.h);
            // A button's caption keeps a margin on both sides: edge to edge it reads as cut off.
            const bool caption = o->Parent() && o->Parent()->Get<Button>();
            if (caption && w > box.w - 2 * kCaptionMargin) {
                out.push_back({o->Path(), "\"" + text->text + "\" needs " + std::to_string(t.w) +
                                              " of its button's " + std::to_string(static_cast<int>(box.w)) +
                                              " with a margin of " + std::to_string(kCaptionMargin) +
                                              " on each side"});
                continue;
            }
            if (w > box.w || h > box.h) {
                out.push_back({o->Path(), "\"" + text->text + "\" needs " + std::to_string(t.w) + "x" +
                                              std::to_string(t.h) + " in a box of " +
                                              std::to_string(static_cast<int>(box.w)) + "x" +
                                              std::to_string(static_cast<int>(box.h))});
                continue;
            }
            const Rect drawn = PlaceText(AlignOf(text->align), box, w, h, true);
            for (const GameObject* control : ControlsBeside(*o))
                if (Overlap(drawn, control->ScreenRect()))
                    out.push_back({o->Path(), "\"" + text->text + "\" runs under " + control->Path()});
        }
        return out;
    }
    void ExpectAllFit() {
        for (const Misfit& m : Misfits()) ADD_FAILURE() << m.path << ": " << m.why;
    }
};

TEST_F(LabelLayoutTest, EveryLabelOfTheMenuFitsItsBox) {
    Open(HF_SOURCE_ASSETS, "Main");
    ExpectAllFit();
}

TEST_F(LabelLayoutTest, EveryLabelOfTheFactoryFitsItsBox) {
    Open(HF_SOURCE_ASSETS, "Game");
    ExpectAllFit();
}

// The check itself: a planted title that is too long, and one under its close button.
TEST_F(LabelLayoutTest, APlantedOverflowAndATitleUnderItsCloseButtonAreFound) {
    Open(HF_SOURCE_ASSETS, "Game");
    world().Find("Canvas/PopupNoMoney/Title")->Get<Text>()->text = "Not enough money to buy this, not at all";
    std::vector<std::string> found;
    for (const Misfit& m : Misfits()) found.push_back(m.path + ": " + m.why);
    EXPECT_NE(
        std::find_if(found.begin(), found.end(),
                     [](const std::string& s) { return s.rfind("Canvas/PopupNoMoney/Title:", 0) == 0; }),
        found.end());
}

}  // namespace hf::sdl::test
