// Bee and product research: one research at a time on the shared timer, paced by ResearchSpeed.
#include "game/progression/Research.h"

#include <algorithm>
#include <string>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/progression/TimeLeft.h"
#include "game/state/Experience.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

using G = ResearchPart;  // the part described here

// What each kind's announcement says and what its completion writes into the shared state.
std::array<std::string_view, 3> AnnouncementTexts(const BeeResearchRow& r) {
    return {r.name, r.speedText, r.honeyText};
}
std::array<std::string_view, 3> AnnouncementTexts(const ProductResearchRow& r) {
    return {r.name, r.honeyText, r.payoutText};
}
int32_t LevelOf(const BeeResearchRow&) {
    return SharedState::BeeLevel;
}
int32_t LevelOf(const ProductResearchRow&) {
    return SharedState::ProductLevel;
}
void WriteResearched(const BeeResearchRow& r) {
    SharedState::BeeLevel = r.number;
    SharedState::Research = 0;
    SharedState::BeeDelivery = r.beeDelivery;
    SharedState::BeeSpeed = r.number;
}
void WriteResearched(const ProductResearchRow& r) {
    SharedState::ProductLevel = r.number;
    SharedState::Research = 0;
    SharedState::ProductUsed = r.productUsed;
    SharedState::ProductPrice = r.productPrice;
}

// The names one line of offers carries in the schema.
struct LineNames {
    const char* inProgress;  // prefix of Research2True
    const char* offer;
    const char* done;  // prefix of the done pages, whose suffix is "update"
    const char* overview;
    const char* list;
    const char* running;
    const char* announcement;
    const char* pictures;
    std::array<const char*, 3> texts;
};

constexpr LineNames kBeeNames{
    "Research",     "BeeResearchPage",  "BeeResearchPage",
    "imageBeePeak", "PopupBeeResearch", "egg",
    "PopupNewBee",  "Newbee",           {"NameNewbeeTMP", "SpeedNewbeeTMP", "CollectNewbeeTMP"}};
constexpr LineNames kProductNames{
    "ResearchProduct",  "ProductResearchPage",  "ProdoctResearchPage",
    "imageProductPeak", "PopupProductResearch", "product",
    "PopupNewProduct",  "Newproduct",           {"ProductNameTMP", "ProductUseTMP", "ProductPriceTMP"}};

// A member of a line, reached from the controller: the line, then its member.
template <class Line, class M>
auto Reach(Line ResearchPart::*line, M Line::*member) {
    return [line, member](G& g) -> M& { return (g.*line).*member; };
}

// One field per row from row `first` on, element i named after row i.
template <class Line, class E, size_t N>
void AddRowFields(PartBuilder<ResearchPart>& b, Line ResearchPart::*line, std::array<E, N> Line::*member,
                  const char* prefix, const char* suffix, size_t first = 0) {
    for (size_t i = first; i < N; ++i)
        b.FieldAt<E>(NumberedName(prefix, Line::kRows[i], suffix),
                     [line, member, i](G& g) -> E& { return ((g.*line).*member)[i]; });
}

template <class Line>
void DescribeLine(PartBuilder<ResearchPart>& b, Line ResearchPart::*line, const LineNames& n) {
    AddRowFields(b, line, &Line::inProgress, n.inProgress, "True");
    AddRowFields(b, line, &Line::offer, n.offer, "");
    AddRowFields(b, line, &Line::done, n.done, "update");
    AddRowFields(b, line, &Line::lock, n.offer, "Lock", 1);  // the first offer is never locked
    AddRowFields(b, line, &Line::overview, n.overview, "");
    b.FieldAt<Handle<GameObject>>(n.list, Reach(line, &Line::list));
    b.FieldAt<Handle<GameObject>>(n.running, Reach(line, &Line::running));
    b.FieldAt<Handle<GameObject>>(n.announcement, Reach(line, &Line::announcement));
    b.FieldAt<std::vector<Handle<GameObject>>>(n.pictures, Reach(line, &Line::pictures));
    for (size_t i = 0; i < n.texts.size(); ++i)
        b.FieldAt<Handle<Text>>(n.texts[i], [line, i](G& g) -> Handle<Text>& { return (g.*line).texts[i]; });
}

template <class Line>
void CheckListLength(const Line& line, const char* name, const LoadContext& ctx) {
    if (!line.pictures.empty() && line.pictures.size() != Line::N)
        ctx.Fail(std::string(name) + " must list " + std::to_string(Line::N) + " pictures, it lists " +
                 std::to_string(line.pictures.size()));
}

}  // namespace

void ResearchPart::Describe(PartBuilder<ResearchPart>& b) {
    HF_FIELD(b, DelayResearch);
    HF_FIELD(b, PopupResearch);
    HF_FIELD(b, ButtonResearch);
    HF_FIELD(b, sliderResearchObject);
    HF_FIELD(b, ShowResearchTMP);
    HF_FIELD(b, ResearchTimeLeftTMP);
    DescribeLine(b, &G::Bees, kBeeNames);
    DescribeLine(b, &G::Products, kProductNames);
    HF_NUMBERED_OPS(b, UpgradeBee, kBeeResearch);
    HF_NUMBERED_OPS(b, UpgradeProduct, kProductResearch);
    HF_FIELD(b, BeePeakDetailTMP);
    HF_FIELD(b, ProductPeakDetailTMP);
    HF_NUMBERED_OPS(b, ShowBeePeak, kBeeResearch);
    HF_NUMBERED_OPS(b, ShowProductPeak, kProductResearch);
    HF_OP(b, CheckResearchbee);
    HF_OP(b, CheckProduct);
}

namespace {
// The announcement's three texts on one line: "Red Bee: Speed : 2 km/h, Collect Honey : 2".
template <class Row>
void WriteDetail(const Handle<Text>& label, const Row& row) {
    Text* t = label.Get();
    if (!t) return;
    const auto texts = AnnouncementTexts(row);
    t->text.assign(texts[0]).append(": ").append(texts[1]).append(", ").append(texts[2]);
}
}  // namespace

void ResearchPart::ShowBeePeak(const BeeResearchRow& row) {
    WriteDetail(BeePeakDetailTMP, row);
}
void ResearchPart::ShowProductPeak(const ProductResearchRow& row) {
    WriteDetail(ProductPeakDetailTMP, row);
}

void ResearchPart::ValidateLists(const LoadContext& ctx) const {
    CheckListLength(Bees, kBeeNames.pictures, ctx);
    CheckListLength(Products, kProductNames.pictures, ctx);
}

bool ResearchPart::AnyInProgress() const {
    return AnySet(Bees.inProgress) || AnySet(Products.inProgress);
}

void ResearchPart::StopAllResearch() {
    Bees.inProgress.fill(false);
    Products.inProgress.fill(false);
}

// ---------------------------------------------------------------- start

void ResearchPart::UpgradeBee(const BeeResearchRow& row) {
    StartResearch(Bees, static_cast<size_t>(&row - kBeeResearch.data()));
}
void ResearchPart::UpgradeProduct(const ProductResearchRow& row) {
    StartResearch(Products, static_cast<size_t>(&row - kProductResearch.data()));
}

// A second research would take a second price and overwrite the running one's progress (the
// product list can be opened while a research runs), so a start is refused while one runs; the
// in-progress flags count too, since the developer reset clears Research but not them. A level
// already reached (devil mode jumps past every offer) is refused, or buying it would set the
// factory back. A price of 0 is free: no money test at all.
template <class Line>
void ResearchPart::StartResearch(Line& line, size_t index) {
    const auto& row = Line::kRows[index];
    if (SharedState::Research == 1 || AnyInProgress() || LevelOf(row) >= row.number ||
        (row.price > 0 && SharedState::Money < row.price)) {
        SoundNomoney::PlaySoundNomoney();
        return;
    }
    AddWrapped(SharedState::Money, -static_cast<int64_t>(row.price));
    line.inProgress[index] = true;
    SetShown(ButtonResearch, false);
    SetShown(line.list, false);
    SetShown(PopupResearch, true);
    SetShown(sliderResearchObject, true);
    SetShown(line.running, true);
    SharedState::Research = 1;
    SharedState::currentResearchDelay = row.length;
    DelayResearch = 0;
    WriteTimeLeft(ResearchTimeLeftTMP, row.length, static_cast<float>(std::max(ResearchPace(), int32_t{1})),
                  timeLeftText_);
    SoundBuyManager::PlaySoundBuy();
}

// ---------------------------------------------------------------- the research step

void ResearchPart::BeeResearchStep(float dt) {
    Step(Bees, dt);
}
void ResearchPart::ProductResearchStep(float dt) {
    Step(Products, dt);
}

// The test comes before the advance: the frame that reaches the length only advances, the next
// one completes. A stored ResearchSpeed of 0 or below would stall a paid research for ever, so
// the pace is at least 1.
template <class Line>
void ResearchPart::Step(Line& line, float dt) {
    if (!AnySet(line.inProgress)) return;
    for (size_t i = 0; i < Line::N; ++i) {
        if (!line.inProgress[i]) continue;
        if (DelayResearch < SharedState::currentResearchDelay) {
            const int32_t pace = std::max(ResearchPace(), int32_t{1});
            DelayResearch += dt * static_cast<float>(pace);
            if (Slider* bar = ResearchBar()) bar->SetValue(DelayResearch);
            ExperiencePart::WriteF0(ShowResearchTMP, {}, DelayResearch, elapsedText_);
            WriteTimeLeft(ResearchTimeLeftTMP, SharedState::currentResearchDelay - DelayResearch,
                          static_cast<float>(pace), timeLeftText_);
        } else {
            Complete(line, i);
        }
    }
}

template <class Line>
void ResearchPart::Complete(Line& line, size_t index) {
    const auto& row = Line::kRows[index];
    SetShown(line.announcement, true);
    ShowOne(line.pictures, index);
    const auto texts = AnnouncementTexts(row);
    for (size_t t = 0; t < texts.size(); ++t) WriteLabel(line.texts[t], {}, texts[t]);
    SetShown(line.done[index], true);
    SetShown(line.offer[index], false);
    SetShown(ButtonResearch, true);
    SetShown(line.running, false);
    SetShown(sliderResearchObject, false);
    SetShown(line.overview[index], true);
    if (index + 1 < Line::N) {
        SetShown(line.lock[index + 1], false);
        SetShown(line.offer[index + 1], true);
    }
    WriteResearched(row);
    SoundGetnew::PlaySoundGetnew();
    line.inProgress[index] = false;
}

// ---------------------------------------------------------------- restoration

// What the completions up to the loaded level would have left on the pages. A level beyond the
// last research (devil mode) counts as all researched, so no offer is left to make it worse.
template <class Line>
void ResearchPart::RestorePages(Line& line, int32_t level) {
    const int32_t first = Line::kRows.front().number;
    if (level < first) return;
    const size_t researched = std::min(static_cast<size_t>(level - first) + 1, Line::N);
    for (size_t k = 0; k < researched; ++k) {
        SetShown(line.done[k], true);
        SetShown(line.offer[k], false);
        SetShown(line.overview[k], true);
        if (k + 1 < Line::N) SetShown(line.lock[k + 1], false);
    }
    if (researched < Line::N) SetShown(line.offer[researched], true);
}

void ResearchPart::CheckResearchbee() {
    RestorePages(Bees, SharedState::BeeLevel);
}
void ResearchPart::CheckProduct() {
    RestorePages(Products, SharedState::ProductLevel);
}

}  // namespace hf
