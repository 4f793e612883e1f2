#pragma once
// Experience and levels: the experience bar trails the collected experience, and a full bar
// raises the level by one per frame.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/Labels.h"
#include "game/state/PartSchema.h"

namespace hf {

struct ExperiencePart {
    Handle<Slider> SliderSumScore;  // the experience bar
    Handle<Text> ShowExpText;
    Handle<Text> CurrntExpText;
    Handle<Text> TargetExpText;

    void StepExperience(float dt);
    void ShowExpTexts();  // the report's current and target experience
    // The "f0" number format: rounded to a whole number, halves away from zero.
    static std::string FormatF0(float value);
    // `prefix` and `value` in that format, made only when the whole number shown changes.
    static void WriteF0(const Handle<Text>& label, std::string_view prefix, float value, FigureText& text);

    static void Describe(PartBuilder<ExperiencePart>& b);

private:
    void RefreshExpBar();
    FigureText currentText_, targetText_, showText_;
};

}  // namespace hf
