#include "game/panels/HowToPlay.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void HowToPlayPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, Howtoplay).Saved(48);
    HF_FIELD(b, PopupHowtoPlay);
    HF_OP(b, CloseHowtoplay);
}

void HowToPlayPart::ShowOnFirstGame() {
    if (Howtoplay == 0 && PopupHowtoPlay) PopupHowtoPlay->SetActive(true);
}

}  // namespace hf

namespace hf {

// The flag reaches the store with the next save, like the rest of the progress.
void HowToPlayPart::CloseHowtoplay() {
    if (PopupHowtoPlay) PopupHowtoPlay->SetActive(false);
    Howtoplay = 1;
}

}  // namespace hf
