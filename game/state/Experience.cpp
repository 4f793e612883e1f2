// Experience and levels: the bar trails the collected experience at a pace that grows with
// the level, and a full bar raises the level by one per frame. All in single precision.
#include <charconv>
#include <cmath>

#include "engine/core/Int32.h"
#include "game/state/GameController.h"
#include "game/state/Labels.h"

namespace hf {
namespace {

constexpr float kFillPerSecond = 50;

}  // namespace

void GameController::StepExperience(float dt) {
    if (currentExp < targetExp) {
        if (showExp < currentExp) {
            // Levels 1 to 3 fill at 50 per second, then 50 more for every two levels.
            showExp += Level < 2 ? dt * kFillPerSecond : dt * kFillPerSecond * static_cast<float>(Level / 2);
            if (showExp > currentExp) showExp = currentExp;
            RefreshExpBar();
        }
    } else {
        AddWrapped(Level, 1);
        currentExp -= targetExp;
        targetExp += targetExp / 20;
        if (SliderSumScore) SliderSumScore->SetMaxValue(targetExp);
    }
    // After a level-up the bar starts again from empty and fills up to the carried-over rest.
    if (showExp > currentExp) {
        showExp = 0;
        RefreshExpBar();
    }
}

void GameController::RefreshExpBar() {
    if (SliderSumScore) SliderSumScore->SetValue(showExp);
    WriteLabel(ShowExpText, "ShowExp  :", FormatF0(showExp));
}

std::string GameController::FormatF0(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Halves go away from zero; a negative value that rounds to nothing keeps its sign ("-0").
    const double whole = std::round(static_cast<double>(value));
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, whole, std::chars_format::fixed, 0).ptr;
    return std::string(digits, end);
}

}  // namespace hf
