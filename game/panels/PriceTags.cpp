#include "game/panels/PriceTags.h"

#include "engine/core/Routine.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/panels/Wallpapers.h"
#include "game/progression/Research.h"
#include "game/progression/Staff.h"
#include "game/progression/Upgrades.h"
#include "game/state/PartSchema.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

constexpr std::string_view kController = "GameController.";

template <class Row, size_t N>
void AddFamily(std::vector<PriceTags::PricedHandler>& out, std::string_view prefix,
               const std::array<Row, N>& rows) {
    for (const Row& row : rows)
        out.push_back({std::string(kController) + NumberedName(prefix, row, ""), row.price});
}

}  // namespace

HF_DESCRIBE(PriceTags, b) {}

// The handlers' names come from the members and tables that make their operations, so a
// renamed family fails to compile rather than leave a button undimmed.
const std::vector<PriceTags::PricedHandler>& PriceTags::Handlers() {
    static const std::vector<PricedHandler> handlers = [] {
        std::vector<PricedHandler> out;
        AddFamily(out, HF_NUMBERED_OPS_PREFIX(ResearchPart, UpgradeBee), kBeeResearch);
        AddFamily(out, HF_NUMBERED_OPS_PREFIX(ResearchPart, UpgradeProduct), kProductResearch);
        AddFamily(out, kUpgradeHandlerPrefix, kUpgrades);
        AddFamily(out, HF_NUMBERED_OPS_PREFIX(StaffPart, HireStaff), kStaff);
        for (const WallpaperRow& row : kWallpapersForSale)
            out.push_back(
                {std::string(kController) +
                     NumberedName(HF_NUMBERED_OPS_PREFIX(WallpaperPart, BuyUpgradeWallpaper), row, ""),
                 kWallpaperPrice});
        return out;
    }();
    return handlers;
}

void PriceTags::Start() {
    FindButtons();
    StartRoutine(FollowMoney());
}

// Free rows (price 0) are always within reach and need no tag.
void PriceTags::FindButtons() {
    for (Component* c : world().FindAll(Button::StaticType())) {
        auto& button = static_cast<Button&>(*c);
        for (const PricedHandler& h : Handlers())
            for (const std::string& bound : button.onClick)
                if (bound == h.binding && h.price > 0) tags_.push_back(TagOf(button, h.price));
    }
}

PriceTags::Tag PriceTags::TagOf(Button& button, int32_t price) {
    Tag tag{Handle<Button>(&button), {}, {}, price};
    for (GameObject* child : button.gameObject().Children())
        if (Text* text = child->Get<Text>()) {
            tag.caption = Handle<Text>(text);
            tag.captionColor = text->color;
            break;
        }
    return tag;
}

// At the end of every frame, after whatever paid or spent in it: the looks are those of the
// money the frame ends with. Most frames leave Money as it was, and cost only the check.
Routine PriceTags::FollowMoney() {
    for (;;) {
        if (shownFor_ != SharedState::Money) ShowReach();
        co_await EndOfFrameWhen{[this] { return shownFor_ != SharedState::Money; }};
    }
}

void PriceTags::ShowReach() {
    shownFor_ = SharedState::Money;
    for (const Tag& tag : tags_) {
        const bool reached = SharedState::Money >= tag.price;
        if (Button* b = tag.button.Get()) b->gameObject().tint = reached ? Color{} : kOutOfReach;
        if (Text* caption = tag.caption.Get())
            caption->color = reached ? tag.captionColor : kCaptionOutOfReach;
    }
}

void RegisterPriceTags(TypeRegistry& registry) {
    registry.Add(PriceTags::StaticType());
}

}  // namespace hf
