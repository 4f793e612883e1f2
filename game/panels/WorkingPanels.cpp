/*
 * Describes the four panel handles to the controller builder under their member names, and nothing
 * more.
 */
#include "game/panels/WorkingPanels.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void WorkingPanelsPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, PopupReport);
    HF_FIELD(b, PopupBeePeak);
    HF_FIELD(b, PopupProductPeak);
    HF_FIELD(b, PopupHowtoHire);
}

}  // namespace hf
