// Experience and levels: the bar trails the collected experience at a pace that grows with
// the level, and a full bar raises the level by one per frame. All in single precision.
#include <cmath>

#include "game/state/Experience.h"

#include "engine/core/Int32.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"
#include "game/state/Labels.h"

namespace hf {
namespace {

constexpr float kFillPerSecond = 50;

using S = SharedState;

}  // namespace

void ExperiencePart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, SliderSumScore);
    HF_FIELD(b, ShowExpText);
    HF_FIELD(b, CurrntExpText);
    HF_FIELD(b, TargetExpText);
}

void ExperiencePart::StepExperience(float dt) {
    if (S::currentExp < S::targetExp) {
        if (S::showExp < S::currentExp) {
            // Levels 1 to 3 fill at 50 per second, then 50 more for every two levels.
            S::showExp +=
                S::Level < 2 ? dt * kFillPerSecond : dt * kFillPerSecond * static_cast<float>(S::Level / 2);
            if (S::showExp > S::currentExp) S::showExp = S::currentExp;
            RefreshExpBar();
        }
    } else {
        AddWrapped(S::Level, 1);
        S::currentExp -= S::targetExp;
        S::targetExp += S::targetExp / 20;
        if (SliderSumScore) SliderSumScore->SetMaxValue(S::targetExp);
    }
    // After a level-up the bar starts again from empty and fills up to the carried-over rest.
    if (S::showExp > S::currentExp) {
        S::showExp = 0;
        RefreshExpBar();
    }
}

void ExperiencePart::ShowExpTexts() {
    WriteExp(CurrntExpText, "Current  :", S::currentExp, currentText_);
    WriteExp(TargetExpText, "Target  :", S::targetExp, targetText_);
}

void ExperiencePart::WriteExp(const Handle<Text>& label, std::string_view prefix, float value,
                              FigureText& text) {
    text.Write(label, prefix, BitsOf(value), [value] { return FormatF0(value); });
}

void ExperiencePart::RefreshExpBar() {
    if (SliderSumScore) SliderSumScore->SetValue(S::showExp);
    WriteExp(ShowExpText, "ShowExp  :", S::showExp, showText_);
}

std::string ExperiencePart::FormatF0(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Halves go away from zero; a negative value that rounds to nothing keeps its sign ("-0").
    return FixedText(std::round(static_cast<double>(value)), 0);
}

}  // namespace hf
