#include "game/panels/DevilMode.h"

#include <array>
#include <cstdint>

#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/state/GameController.h"
#include "game/state/Looks.h"

namespace hf {
namespace {

using S = SharedState;

struct DevilValue {
    int32_t* field;
    int32_t value;
};

// The strongest factory: machines at level 4 with the 999 tank, the thirteenth bee, the tenth
// product at the machine speed only devil mode reaches, and the devil sky from now on.
constexpr std::array kDevilMode{
    DevilValue{&S::LevelBelt, 4},     DevilValue{&S::LevelPump, 4},    DevilValue{&S::LevelGear, 4},
    DevilValue{&S::LevelTank, 4},     DevilValue{&S::HoneyTank, 999},  DevilValue{&S::BeeLevel, 13},
    DevilValue{&S::BeeSpeed, 13},     DevilValue{&S::BeeDelivery, 25}, DevilValue{&S::ProductLevel, 10},
    DevilValue{&S::MachineSpeed, 11}, DevilValue{&S::ProductUsed, 50}, DevilValue{&S::ProductPrice, 999},
    DevilValue{&S::WallpaperSky, 1},
};

}  // namespace

void DevilModePart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, PopupDevilMode);
    HF_FIELD(b, DevilModeOffer).Saved(49);
    HF_OP(b, NexttoDevilPopup);
    HF_OP(b, OkDevilMode);
    HF_OP(b, CancelDevilMode);
}

void DevilModePart::NexttoDevilPopup() {
    SoundClearFirstStep::PauseSoundClear();
    SetShown(ControllerOf(*this).PopupClearStepOne, false);
    SetShown(PopupDevilMode, true);
}

void DevilModePart::ShowUnansweredOffer() {
    if (DevilModeOffer == 1 && ControllerOf(*this).getLv99 == 1 && GameController::WallpaperSky == 0)
        SetShown(PopupDevilMode, true);
}

void DevilModePart::OkDevilMode() {
    DevilModeOffer = 0;
    ControllerOf(*this).PlayDevilMusic();
    SetShown(PopupDevilMode, false);
    for (const DevilValue& v : kDevilMode) *v.field = v.value;
    // The pages show the jump at once, or the next offer ("Black Bee") would still be on sale in
    // this visit and buying it would undo the jump.
    GameController& gc = ControllerOf(*this);
    gc.CheckResearchbee();
    gc.CheckProduct();
    gc.CheckupdateTank();
    gc.CheckupdateGear();
    gc.CheckupdateBelt();
    gc.CheckupdatePump();
}

// Nothing else: the first clear comes once per saved game, so the offer is not made again.
void DevilModePart::CancelDevilMode() {
    DevilModeOffer = 0;
    SetShown(PopupDevilMode, false);
}

}  // namespace hf
