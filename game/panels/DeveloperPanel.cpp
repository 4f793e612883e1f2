#include "game/panels/DeveloperPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"
#include "game/state/GameController.h"

namespace hf {

void DeveloperPanelPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, DeveloperPanel);
}

void DeveloperPanelPart::ShowDeveloperPanel() {
    const std::string debug = ControllerOf(*this).world().settings.GetString("debug", "");
    if (DeveloperPanel) DeveloperPanel->SetActive(debug == "1" || debug == "true");
}

}  // namespace hf
