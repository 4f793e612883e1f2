// Experience and levels: the bar trails the collected experience at a pace that grows with
// the level, and a full bar raises the level by one per frame. All in single precision.
#include <charconv>
#include <cmath>
#include <cstdint>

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
    WriteF0(CurrntExpText, "Current  :", SharedState::currentExp, currentText_);
    WriteF0(TargetExpText, "Target  :", SharedState::targetExp, targetText_);
}

// The bar's figure moves by a fraction on most frames: its text is made only when the whole
// number it shows changes.
void ExperiencePart::WriteF0(const Handle<Text>& label, std::string_view prefix, float value,
                             FigureText& text) {
    text.Write(label, prefix, BitsOf(std::round(static_cast<double>(value))),
               [value] { return FormatF0(value); });
}

void ExperiencePart::RefreshExpBar() {
    if (SliderSumScore) SliderSumScore->SetValue(SharedState::showExp);
    WriteF0(ShowExpText, "ShowExp  :", SharedState::showExp, showText_);
}

std::string ExperiencePart::FormatF0(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Halves go away from zero; a negative value that rounds to nothing keeps its sign ("-0").
    const double whole = std::round(static_cast<double>(value));
    // A whole number below 2^63 is its integer's digits, which to_chars writes without the
    // general formatter.
    constexpr double kIntegerDigits = 9.2e18;
    if (std::fabs(whole) >= kIntegerDigits) return FixedText(whole, 0);
    char digits[24];
    char* at = digits;
    if (std::signbit(whole)) *at++ = '-';
    at = std::to_chars(at, digits + sizeof digits, static_cast<int64_t>(std::fabs(whole))).ptr;
    return {digits, static_cast<size_t>(at - digits)};
}

}  // namespace hf
