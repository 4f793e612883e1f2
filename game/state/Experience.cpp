// Experience and levels: the bar trails the collected experience at a pace that grows with
// the level, and a full bar raises the level by one per frame. All in single precision.
#include <cmath>

#include "game/state/Experience.h"

#include "engine/core/Int32.h"
#include "engine/core/Numbers.h"
#include "engine/scene/Codecs.h"
#include "game/state/Labels.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

constexpr float kFillPerSecond = 50;

}  // namespace

void ExperiencePart::Describe(PartBuilder<ExperiencePart>& b) {
    HF_FIELD(b, SliderSumScore);
    HF_FIELD(b, ShowExpText);
    HF_FIELD(b, CurrntExpText);
    HF_FIELD(b, TargetExpText);
}

void ExperiencePart::StepExperience(float dt) {
    if (SharedState::currentExp < SharedState::targetExp) {
        if (SharedState::showExp < SharedState::currentExp) {
            // Levels 1 to 3 fill at 50 per second, then 50 more for every two levels (whole pairs).
            SharedState::showExp +=
                SharedState::Level < 2
                    ? dt * kFillPerSecond
                    : dt * kFillPerSecond *
                          static_cast<float>(SharedState::Level / 2);  // NOLINT(bugprone-integer-division)
            if (SharedState::showExp > SharedState::currentExp)
                SharedState::showExp = SharedState::currentExp;
            RefreshExpBar();
        }
    } else {
        AddWrapped(SharedState::Level, 1);
        SharedState::currentExp -= SharedState::targetExp;
        SharedState::targetExp += SharedState::targetExp / 20;
        if (SliderSumScore) SliderSumScore->SetMaxValue(SharedState::targetExp);
    }
    // After a level-up the bar starts again from empty and fills up to the carried-over rest.
    if (SharedState::showExp > SharedState::currentExp) {
        SharedState::showExp = 0;
        RefreshExpBar();
    }
}

void ExperiencePart::ShowExpTexts() {
    WriteLabel(CurrntExpText, "Current  :", FormatF0(SharedState::currentExp));
    WriteLabel(TargetExpText, "Target  :", FormatF0(SharedState::targetExp));
}

void ExperiencePart::RefreshExpBar() {
    if (SliderSumScore) SliderSumScore->SetValue(SharedState::showExp);
    WriteLabel(ShowExpText, "ShowExp  :", FormatF0(SharedState::showExp));
}

std::string ExperiencePart::FormatF0(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Halves go away from zero; a negative value that rounds to nothing keeps its sign ("-0").
    return FixedText(std::round(static_cast<double>(value)), 0);
}

}  // namespace hf
