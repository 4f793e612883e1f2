/*
 * Runs the how-to-play panel from one saved flag and the page table. While Howtoplay is 0 the
 * first-game check opens the panel, and closing it sets the flag to 1.
 */
#include "game/panels/HowToPlay.h"

#include <string>

#include "engine/scene/Codecs.h"
#include "game/state/Looks.h"

namespace hf {

void HowToPlayPart::Describe(PartBuilder<HowToPlayPart>& b) {
    HF_FIELD(b, Howtoplay);
    HF_FIELD(b, PopupHowtoPlay);
    HF_NUMBERED(b, PopupHowtoPlayPage, kHowToPlayPages);
    HF_FIELD(b, HowtoPlayPageTMP);
    HF_OP(b, CloseHowtoplay);
    HF_NUMBERED_OPS(b, OpenHowtoplayPage, kHowToPlayPages);
}

void HowToPlayPart::ShowOnFirstGame() {
    if (Howtoplay == 0 && PopupHowtoPlay) PopupHowtoPlay->SetActive(true);
}

// The flag reaches the store with the next save, like the rest of the progress.
void HowToPlayPart::CloseHowtoplay() {
    if (PopupHowtoPlay) PopupHowtoPlay->SetActive(false);
    Howtoplay = 1;
}

void HowToPlayPart::OpenHowtoplayPage(const HowToPlayPageRow& page) {
    SetShown(PopupHowtoPlay, true);
    // Rows and page handles share the index, but the match is by number: page 2 shows entry 1
    // alone, and the label reads "2 / 4".
    for (size_t i = 0; i < kHowToPlayPages.size(); ++i)
        SetShown(PopupHowtoPlayPage[i], kHowToPlayPages[i].number == page.number);
    if (Text* t = HowtoPlayPageTMP.Get())
        t->text = std::to_string(page.number) + " / " + std::to_string(kHowToPlayPages.size());
    if (page.number == 1) HideMainMenu();
}

}  // namespace hf
