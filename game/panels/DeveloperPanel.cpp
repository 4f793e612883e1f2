#include "game/panels/DeveloperPanel.h"

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "game/state/GameController.h"

namespace hf {

void DeveloperPanelPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, DeveloperPanel);
}

void DeveloperPanelPart::ShowDeveloperPanel(const Settings& settings) {
    const std::string debug = settings.GetString("debug", "");
    if (DeveloperPanel) DeveloperPanel->SetActive(debug == "1" || debug == "true");
}

}  // namespace hf
