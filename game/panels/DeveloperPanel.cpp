/*
 * Describes the panel's handle and switches the panel on or off from the debug setting; an unbound
 * panel is skipped.
 */
#include "game/panels/DeveloperPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"

namespace hf {

void DeveloperPanelPart::Describe(PartBuilder<DeveloperPanelPart>& b) {
    HF_FIELD(b, DeveloperPanel);
}

void DeveloperPanelPart::ShowDeveloperPanel() {
    if (DeveloperPanel) DeveloperPanel->SetActive(FactoryWorld().settings.GetBool(kDebug));
}

}  // namespace hf
