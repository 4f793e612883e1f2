#include "game/progression/Research.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void ResearchPart::Describe(ControllerBuilder& b) {
    AddNumberedFields(b, "Research", &GameController::BeeResearchInProgress, "True", kBeeResearch);
    AddNumberedFields(b, "ResearchProduct", &GameController::ProductResearchInProgress, "True",
                      kProductResearch);
    HF_OP(b, CheckResearchbee);
    HF_OP(b, CheckProduct);
    // The start handlers arrive with the research rules, each family one line naming its table:
    //   AddNumberedOps(b, "UpgradeBee", &GameController::UpgradeBee, kBeeResearch);
    //   AddNumberedOps(b, "UpgradeProduct", &GameController::UpgradeProduct, kProductResearch);
}

void ResearchPart::StopAllResearch() {
    BeeResearchInProgress.fill(false);
    ProductResearchInProgress.fill(false);
}

// Restoring the research pages to the loaded BeeLevel and ProductLevel.
void ResearchPart::CheckResearchbee() {}
void ResearchPart::CheckProduct() {}

void ResearchPart::BeeResearchStep(float) {}
void ResearchPart::ProductResearchStep(float) {}

}  // namespace hf
