#pragma once
// Bee and product research: the in-progress flags, the restoration of the research pages at
// start-up and the research step of the frame tick.
#include <array>

#include "game/progression/ResearchTables.h"
#include "game/state/PartSchema.h"

namespace hf {

struct ResearchPart {
    // Research2True ... Research12True and ResearchProduct2True ... ResearchProduct9True,
    // entry i for row i of the table: which research is in progress.
    std::array<bool, kBeeResearch.size()> BeeResearchInProgress{};
    std::array<bool, kProductResearch.size()> ProductResearchInProgress{};

    void CheckResearchbee();
    void CheckProduct();
    void BeeResearchStep(float dt);      // bees 2 to 12
    void ProductResearchStep(float dt);  // products 2 to 9
    void StopAllResearch();              // nothing in progress, as every visit starts

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
