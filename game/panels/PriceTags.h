#pragma once
// Buy buttons that show whether their price is within reach: a button whose price is above
// Money is drawn dimmed from the frame Money changes. It can still be pressed, and answers
// with the refusal sound as before; only its look follows the money.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"

namespace hf {

class Routine;

class PriceTags final : public Component {
    HF_COMPONENT(PriceTags)
public:
    void Start() override;

    // A button the money does not reach is darkened, and its caption turns light so that the
    // price still reads on it.
    static constexpr Color kOutOfReach{120, 120, 120, 255};
    static constexpr Color kCaptionOutOfReach{255, 246, 220, 255};
    // Every priced handler a button may name, with its price.
    struct PricedHandler {
        std::string binding;  // "GameController.UpgradeBee3"
        int32_t price;
    };
    static const std::vector<PricedHandler>& Handlers();

private:
    struct Tag {
        Handle<Button> button;
        Handle<Text> caption;  // its own colour is kept in `captionColor`
        Color captionColor;
        int32_t price;
    };
    void FindButtons();
    static Tag TagOf(Button& button, int32_t price);
    void ShowReach();
    Routine FollowMoney();

    std::vector<Tag> tags_;
    int64_t shownFor_ = -1;  // the Money the looks were last set for; -1: never
};

}  // namespace hf
