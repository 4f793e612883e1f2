#pragma once
// Bee and product research on the one research timer: the start handlers, the research step of
// the frame tick with its completion, and the restoration of the research pages at start-up.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/progression/ResearchTables.h"
#include "game/state/Labels.h"
#include "game/state/PartSchema.h"

namespace hf {

// One list of research offers (the bees or the products), row i of its table `Rows` at entry i.
template <const auto& Rows>
struct ResearchLine {
    static constexpr const auto& kRows = Rows;
    static constexpr size_t N = Rows.size();
    std::array<bool, N> inProgress{};            // Research2True, ResearchProduct2True ...
    std::array<Handle<GameObject>, N> offer;     // BeeResearchPage2 ...: the start button's page
    std::array<Handle<GameObject>, N> done;      // BeeResearchPage2update ...
    std::array<Handle<GameObject>, N> lock;      // BeeResearchPage3Lock ...; the first has none
    std::array<Handle<GameObject>, N> overview;  // imageBeePeak2 ...
    Handle<GameObject> list;                     // PopupBeeResearch: the offers
    Handle<GameObject> running;                  // egg: the picture while it runs
    Handle<GameObject> announcement;             // PopupNewBee
    std::vector<Handle<GameObject>> pictures;    // Newbee: entry i for row i
    std::array<Handle<Text>, 3> texts;           // the announcement's three texts
};

using BeeResearchLine = ResearchLine<kBeeResearch>;
using ProductResearchLine = ResearchLine<kProductResearch>;

struct ResearchPart {
    // Research units elapsed in the running research, bee or product.
    float DelayResearch = 0;
    Handle<GameObject> PopupResearch;         // the research hub, holding the progress display
    Handle<GameObject> ButtonResearch;        // the way to the lists; hidden while one runs
    Handle<GameObject> sliderResearchObject;  // holder of the progress bar
    Handle<Text> ShowResearchTMP;             // elapsed units as a whole number
    Handle<Text> ResearchTimeLeftTMP;         // the seconds still to go at today's pace
    Handle<Text> BeePeakDetailTMP;            // the bee tapped in the collection: name and figures
    Handle<Text> ProductPeakDetailTMP;        // the product tapped in the collection
    BeeResearchLine Bees;
    ProductResearchLine Products;

    void UpgradeBee(const BeeResearchRow& row);
    void UpgradeProduct(const ProductResearchRow& row);
    // A researched bee or product tapped in its collection: its name and figures below.
    void ShowBeePeak(const BeeResearchRow& row);
    void ShowProductPeak(const ProductResearchRow& row);
    void CheckResearchbee();
    void CheckProduct();
    void BeeResearchStep(float dt);      // bees 2 to 12
    void ProductResearchStep(float dt);  // products 2 to 9
    void StopAllResearch();              // nothing in progress, as every visit starts
    bool AnyInProgress() const;

    static void Describe(PartBuilder<ResearchPart>& b);
    // Lists of the scene that must match their tables.
    void ValidateLists(const LoadContext& ctx) const;

private:
    template <class Line>
    void StartResearch(Line& line, size_t index);
    template <class Line>
    void RestorePages(Line& line, int32_t level);
    template <class Line>
    void Step(Line& line, float dt);
    template <class Line>
    void Complete(Line& line, size_t index);
    FigureText elapsedText_, timeLeftText_;  // ShowResearchTMP, ResearchTimeLeftTMP

protected:
    ~ResearchPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual int32_t ResearchPace() const = 0;  // research units per second
    virtual Slider* ResearchBar() = 0;         // the progress bar, when the scene has one
};

}  // namespace hf
