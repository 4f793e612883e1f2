#include "game/panels/DevilMode.h"

#include <array>
#include <cstdint>

#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

struct DevilValue {
    int32_t* field;
    int32_t value;
};

// The strongest factory: machines at level 4 with the 999 tank, the thirteenth bee, the tenth
// product at the machine speed only devil mode reaches, and the devil sky from now on.
constexpr std::array kDevilMode{
    DevilValue{&SharedState::LevelBelt, 4},     DevilValue{&SharedState::LevelPump, 4},
    DevilValue{&SharedState::LevelGear, 4},     DevilValue{&SharedState::LevelTank, 4},
    DevilValue{&SharedState::HoneyTank, 999},   DevilValue{&SharedState::BeeLevel, 13},
    DevilValue{&SharedState::BeeSpeed, 13},     DevilValue{&SharedState::BeeDelivery, 25},
    DevilValue{&SharedState::ProductLevel, 10}, DevilValue{&SharedState::MachineSpeed, 11},
    DevilValue{&SharedState::ProductUsed, 50},  DevilValue{&SharedState::ProductPrice, 999},
    DevilValue{&SharedState::WallpaperSky, 1},
};

}  // namespace

void DevilModePart::Describe(PartBuilder<DevilModePart>& b) {
    HF_FIELD(b, PopupDevilMode);
    HF_FIELD(b, DevilModeOffer);
    HF_OP(b, NexttoDevilPopup);
    HF_OP(b, OkDevilMode);
    HF_OP(b, CancelDevilMode);
}

// The first-clear cards give way to the offer they announce: left shown, the "Level 99!" card
// would cover the offer's title and has no button of its own.
void DevilModePart::NexttoDevilPopup() {
    SoundClearFirstStep::PauseSoundClear();
    HideFirstClear();
    SetShown(PopupDevilMode, true);
}

void DevilModePart::ShowUnansweredOffer() {
    if (DevilModeOffer == 1 && FirstClearReached() && SharedState::WallpaperSky == 0)
        SetShown(PopupDevilMode, true);
}

void DevilModePart::OkDevilMode() {
    DevilModeOffer = 0;
    PlayDevilMusic();
    SetShown(PopupDevilMode, false);
    for (const DevilValue& v : kDevilMode) *v.field = v.value;
    // The pages show the jump at once, or the next offer ("Black Bee") would still be on sale in
    // this visit and buying it would undo the jump.
    ShowResearchAndUpgrades();
}

// Nothing else: the first clear comes once per saved game, so the offer is not made again.
void DevilModePart::CancelDevilMode() {
    DevilModeOffer = 0;
    SetShown(PopupDevilMode, false);
}

}  // namespace hf
