#pragma once
// What the frame tick itself drives: the baselines of the coin and honey sounds, the looks of
// the machines, the research bar and the header and report figures.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/progression/StaffTables.h"
#include "game/state/Labels.h"
#include "game/state/Looks.h"
#include "game/state/PartSchema.h"

namespace hf {

struct TickPart {
    // Not saved: the last Money and HoneyTotol at which a sound played.
    int32_t MoneySound = 0;
    int32_t HoneySound = 0;

    std::vector<Handle<GameObject>> Tanks;  // machine look of level i + 1 at entry i
    std::vector<Handle<GameObject>> Belt;
    std::vector<Handle<GameObject>> Pump;
    std::vector<Handle<GameObject>> Gear;
    std::vector<Handle<GameObject>> SmallGear;
    Handle<Slider> sliderResearch;  // the research progress bar

    // Test read-outs.
    Handle<Text> CheckLevelupTextTest;
    Handle<Text> BeeLevelTextTest;
    Handle<Text> CheckReviewTextTest;
    // Header and report figures.
    std::array<Handle<Text>, kResearchSlots.size()> StaffCheckText;  // StaffCheck1Text ... 3
    Handle<Text> LvTMP;
    Handle<Text> MoneyTMP;
    Handle<Text> EaringMoneyTMP;
    Handle<Text> StaffNumberHireTMP;
    Handle<Text> TotolScoreReportTMP;
    Handle<Text> BeeDeliveryTMP;
    Handle<Text> BeeSpeedReportTMP;
    Handle<Text> ProductPriceReportTMP;
    Handle<Text> ProductUseReportTMP;
    Handle<Text> ResearchSpeedReportTMP;
    Handle<Text> ResearchSpeedTableTMP;
    Handle<Text> MachineSpeedReportTMP;
    Handle<Text> HoneyReportTMP;
    Handle<Text> HoneyTankReportTMP;
    Handle<Text> HoneyTotolReportTMP;

    static void Describe(PartBuilder<TickPart>& b);

    // The texts of the figures above as last made, in the order the tick writes them.
    std::array<FigureText, 15> figureTexts_;
    std::array<FigureText, kResearchSlots.size()> staffCheckTexts_;
    std::array<FigureText, 3> readoutTexts_;
    std::array<const int32_t*, 15> figureValues_{};  // where the figures above live
    std::array<const int32_t*, 3> readoutValues_{};
    LooksFrom<std::array<size_t, 4>> machineLooks_;  // tank, belt, pump, gear (and small gear)
};

}  // namespace hf
