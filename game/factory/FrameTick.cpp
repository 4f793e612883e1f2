// The controller's frame tick: sounds, limits, looks, figures, experience, then the steps of
// research, upgrades and staff.
#include <array>
#include <string_view>
#include <variant>

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/factory/GameController.h"
#include "game/feedback/Sounds.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"

namespace hf {
namespace {

using G = GameController;

constexpr int32_t kMaxLevel = 999;
constexpr int32_t kMaxMoney = 999999;
constexpr int32_t kMaxScore = 999999;

// What the tank shows and holds, by tank level; any level outside 2..4 counts as level 1,
// whose capacity is left as it is (100 after the start-up or a reset). Level 4 is devil mode,
// which holds 999 rather than 400.
struct TankLevel {
    size_t look;
    int32_t capacity;  // written to HoneyTank; 0 leaves it unchanged
    int32_t honeyBound;
};
constexpr std::array<TankLevel, 4> kTankByLevel{{
    {0, 0, 100},
    {1, 200, 200},
    {2, 300, 300},
    {3, 999, 999},
}};

// An integer figure: a class-wide value or one of the controller object.
using Figure = std::variant<int32_t*, int32_t G::*>;
struct FigureLabel {
    Handle<Text> G::*label;
    Figure value;
};
const std::array<FigureLabel, 15> kFigures{{
    {&G::ResearchSpeedReportTMP, &G::ResearchSpeed},
    {&G::ResearchSpeedTableTMP, &G::ResearchSpeed},
    {&G::StaffNumberHireTMP, &G::StaffNumber},
    {&G::HoneyReportTMP, &SharedState::Honey},
    {&G::HoneyTankReportTMP, &SharedState::HoneyTank},
    {&G::HoneyTotolReportTMP, &SharedState::HoneyTotol},
    {&G::MachineSpeedReportTMP, &SharedState::MachineSpeed},
    {&G::MoneyTMP, &SharedState::Money},
    {&G::EaringMoneyTMP, &SharedState::EaringMoney},
    {&G::TotolScoreReportTMP, &SharedState::TotolScore},
    {&G::BeeDeliveryTMP, &SharedState::BeeDelivery},
    {&G::BeeSpeedReportTMP, &SharedState::BeeSpeed},
    {&G::LvTMP, &SharedState::Level},
    {&G::ProductUseReportTMP, &SharedState::ProductUsed},
    {&G::ProductPriceReportTMP, &SharedState::ProductPrice},
}};
// The test read-outs, written after the experience texts.
const std::array<FigureLabel, 3> kTestReadouts{{
    {&G::CheckLevelupTextTest, &G::CheckLevel},
    {&G::BeeLevelTextTest, &SharedState::BeeLevel},
    {&G::CheckReviewTextTest, &SharedState::CheckReview},
}};

static_assert(std::tuple_size_v<decltype(kFigures)> == std::tuple_size_v<decltype(G::figureTexts_)>);
static_assert(std::tuple_size_v<decltype(kTestReadouts)> == std::tuple_size_v<decltype(G::readoutTexts_)>);

const int32_t* AddressOf(const Figure& f, const G& gc) {
    if (const auto* member = std::get_if<int32_t G::*>(&f)) return &(gc.*(*member));
    return std::get<int32_t*>(f);
}

// Where each figure lives does not change while the controller does not: it is looked up once.
template <size_t N>
void WriteFigures(const G& gc, const std::array<FigureLabel, N>& figures, std::array<FigureText, N>& texts,
                  std::array<const int32_t*, N>& values) {
    if (!values[0])
        for (size_t i = 0; i < N; ++i) values[i] = AddressOf(figures[i].value, gc);
    for (size_t i = 0; i < N; ++i) texts[i].Write(gc.*figures[i].label, *values[i]);
}

// Machine levels 2 to 4 show looks 1 to 3; anything else the first look.
size_t LookOfLevel(int32_t level) {
    return level >= 2 && level <= 4 ? static_cast<size_t>(level - 1) : 0;
}

}  // namespace

void TickPart::Describe(PartBuilder<TickPart>& b) {
    HF_FIELD(b, MoneySound);
    HF_FIELD(b, HoneySound);
    HF_FIELD(b, Tanks);
    HF_FIELD(b, Belt);
    HF_FIELD(b, Pump);
    HF_FIELD(b, Gear);
    HF_FIELD(b, SmallGear);
    HF_FIELD(b, sliderResearch);
    HF_FIELD(b, CheckLevelupTextTest);
    HF_FIELD(b, BeeLevelTextTest);
    HF_FIELD(b, CheckReviewTextTest);
    AddNumberedFields(b, "StaffCheck", &G::StaffCheckText, "Text", kResearchSlots);
    HF_FIELD(b, LvTMP);
    HF_FIELD(b, MoneyTMP);
    HF_FIELD(b, EaringMoneyTMP);
    HF_FIELD(b, StaffNumberHireTMP);
    HF_FIELD(b, TotolScoreReportTMP);
    HF_FIELD(b, BeeDeliveryTMP);
    HF_FIELD(b, BeeSpeedReportTMP);
    HF_FIELD(b, ProductPriceReportTMP);
    HF_FIELD(b, ProductUseReportTMP);
    HF_FIELD(b, ResearchSpeedReportTMP);
    HF_FIELD(b, ResearchSpeedTableTMP);
    HF_FIELD(b, MachineSpeedReportTMP);
    HF_FIELD(b, HoneyReportTMP);
    HF_FIELD(b, HoneyTankReportTMP);
    HF_FIELD(b, HoneyTotolReportTMP);
}

void GameController::Update(float dt) {
    FollowMusicVolume();
    if (SharedState::Money > MoneySound) {
        SoundCoinManager::PlaySoundCoin();
        MoneySound = SharedState::Money;
    }
    if (SharedState::HoneyTotol > HoneySound) {
        SoundHoneyManager::PlaySoundHoney();
        HoneySound = SharedState::HoneyTotol;
    }
    CheckLevelup();  // sees the level of before this frame's level-up
    ApplyLimits();
    ShowLooks();
    if (SliderSumScore) SliderSumScore->SetMaxValue(SharedState::targetExp);
    if (sliderResearch) sliderResearch->SetMaxValue(SharedState::currentResearchDelay);
    ShowFigures();
    StepExperience(dt);
    BeeResearchStep(dt);
    ProductResearchStep(dt);
    MachineUpgradeStep(dt);
    StaffPanelStep();
    FollowBackKey();  // the back key acts as a button pressed between two ticks
    FollowShortcuts(dt);
}

void GameController::ApplyLimits() {
    if (SharedState::Level > kMaxLevel) SharedState::Level = kMaxLevel;
    if (SharedState::Money > kMaxMoney) SharedState::Money = kMaxMoney;
    if (SharedState::TotolScore > kMaxScore) SharedState::TotolScore = kMaxScore;
}

void GameController::ShowLooks() {
    ShowWallpaperLooks();

    const TankLevel& tank = kTankByLevel[LookOfLevel(SharedState::LevelTank)];
    if (tank.capacity > 0) SharedState::HoneyTank = tank.capacity;
    if (SharedState::Honey < 0) SharedState::Honey = 0;
    if (SharedState::Honey > tank.honeyBound) SharedState::Honey = tank.honeyBound;

    const std::array<size_t, 4> looks{tank.look, LookOfLevel(SharedState::LevelBelt),
                                      LookOfLevel(SharedState::LevelPump),
                                      LookOfLevel(SharedState::LevelGear)};
    if (!machineLooks_.Changed(looks)) return;
    ShowOne(Tanks, looks[0]);
    ShowOne(Belt, looks[1]);
    ShowOne(Pump, looks[2]);
    ShowOne(Gear, looks[3]);
    ShowOne(SmallGear, looks[3]);
}

void GameController::ShowFigures() {
    WriteFigures(*this, kFigures, figureTexts_, figureValues_);
    for (size_t slot = 0; slot < kResearchSlots.size(); ++slot)
        staffCheckTexts_[slot].Write(StaffCheckText[slot], StaffResearchSlot[slot]);
    ShowExpTexts();
    WriteFigures(*this, kTestReadouts, readoutTexts_, readoutValues_);
}

}  // namespace hf
