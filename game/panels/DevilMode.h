#pragma once
// Devil mode: the offer that follows the first clear. Accepted, the factory jumps to its
// strongest state under the devil sky and music, for good; cancelled, the offer is gone.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/PartSchema.h"

namespace hf {

struct DevilModePart {
    Handle<GameObject> PopupDevilMode;

    // The first-clear panel's button: from the clear to the offer.
    void NexttoDevilPopup();
    void OkDevilMode();
    void CancelDevilMode();

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
