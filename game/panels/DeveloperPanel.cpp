/*
 * Describes the panel's handle to the controller builder and shows or hides the panel by the debug
 * setting, doing nothing when the handle is unset.
 */
#include "game/panels/DeveloperPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"
#include "game/GameSettings.h"
#include "game/state/GameController.h"

namespace hf {

void DeveloperPanelPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, DeveloperPanel);
}

void DeveloperPanelPart::ShowDeveloperPanel() {
    if (DeveloperPanel) DeveloperPanel->SetActive(ControllerOf(*this).world().settings.GetBool(kDebug));
}

}  // namespace hf
