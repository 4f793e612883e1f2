#pragma once
// Devil mode: the offer that follows the first clear. Accepted, the factory jumps to its
// strongest state under the devil sky and music, for good; cancelled, the offer is gone.
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/PartSchema.h"

namespace hf {

struct DevilModePart {
    Handle<GameObject> PopupDevilMode;
    // Saved: 1 from the first clear until the offer is answered, so an offer left on screen
    // when the game is left or closed is made again at the next entry.
    int32_t DevilModeOffer = 0;

    // The first-clear panel's button: from the clear to the offer.
    void NexttoDevilPopup();
    void OkDevilMode();
    // At the start-up: an offer the player has not answered yet comes back.
    void ShowUnansweredOffer();
    void CancelDevilMode();

    static void Describe(PartBuilder<DevilModePart>& b);

protected:
    ~DevilModePart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual bool FirstClearReached() const = 0;
    virtual void HideFirstClear() = 0;  // the first clear's panel and its "Level 99!" card
    virtual void PlayDevilMusic() = 0;
    virtual void ShowResearchAndUpgrades() = 0;  // the research pages and machine cards as the levels are
};

}  // namespace hf
