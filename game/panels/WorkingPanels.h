#pragma once
// The factory's working panels that no other part opens yet: the report, the two overview
// panels of the research lists, and the how-to-hire page. The first clear closes them with the
// research, upgrade and hire panels.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/PartSchema.h"

namespace hf {

struct WorkingPanelsPart {
    Handle<GameObject> PopupReport;
    Handle<GameObject> PopupBeePeak;
    Handle<GameObject> PopupProductPeak;
    Handle<GameObject> PopupHowtoHire;

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
