#include "game/panels/InterfaceScale.h"

#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"

namespace hf {
namespace {

int Percent(const Slider& slider) {
    return static_cast<int>(std::lround(slider.value));
}

constexpr const char* kTakesEffect = "changes at once on OK";

// The note has a line of its own: the caption is as wide as the slider under it.
std::string Label(int percent, const std::string& note) {
    return "Interface size " + std::to_string(percent) + " %" + (note.empty() ? "" : "\n(" + note + ")");
}

// The scale in force: the one the game last asked of the window, first the setting's.
int ScaleInForce(World& world) {
    if (world.app.InterfaceScale() == 0) world.app.SetInterfaceScale(world.settings.GetInt(kInterfaceScale));
    return world.app.InterfaceScale();
}

}  // namespace

void InterfaceScalePart::Describe(PartBuilder<InterfaceScalePart>& b) {
    HF_FIELD(b, InterfaceScale);
    HF_FIELD(b, InterfaceScaleTMP);
    HF_OP(b, ChangeInterfaceScale);
}

void InterfaceScalePart::ShowInterfaceScale() {
    const int inForce = ScaleInForce(FactoryWorld());
    if (!InterfaceScale) return;
    InterfaceScale->SetMinValue(static_cast<float>(kInterfaceScale.min));
    InterfaceScale->SetMaxValue(static_cast<float>(kInterfaceScale.max));
    InterfaceScale->wholeNumbers = true;
    InterfaceScale->SetValue(static_cast<float>(inForce));
    if (InterfaceScaleTMP) InterfaceScaleTMP->text = Label(Percent(*InterfaceScale), "");
}

void InterfaceScalePart::ChangeInterfaceScale() {
    if (!InterfaceScale || !InterfaceScaleTMP) return;
    const bool changed = Percent(*InterfaceScale) != ScaleInForce(FactoryWorld());
    InterfaceScaleTMP->text = Label(Percent(*InterfaceScale), changed ? kTakesEffect : "");
}

// A value the file cannot take holds for this run only, and the log says why.
void InterfaceScalePart::StoreInterfaceScale() {
    if (!InterfaceScale) return;
    World& world = FactoryWorld();
    const int percent = Percent(*InterfaceScale);
    if (InterfaceScaleTMP) InterfaceScaleTMP->text = Label(percent, "");
    if (percent == ScaleInForce(world)) return;
    world.app.SetInterfaceScale(percent);
    std::string problem;
    if (!world.settings.WriteToFile(kInterfaceScale, std::to_string(percent), problem))
        world.log.Error("The interface size is not kept for the next start: " + problem);
}

}  // namespace hf
