#include "game/panels/HowToPlay.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void HowToPlayPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, Howtoplay).Saved(48);
    HF_FIELD(b, PopupHowtoPlay);
}

void HowToPlayPart::ShowOnFirstGame() {
    if (Howtoplay == 0 && PopupHowtoPlay) PopupHowtoPlay->SetActive(true);
}

}  // namespace hf
