#include "game/panels/InterfaceScale.h"

#include <cmath>

#include "engine/scene/Codecs.h"
#include "engine/services/Settings.h"
#include "engine/world/World.h"
#include "game/GameSettings.h"
#include "game/state/GameController.h"

namespace hf {
namespace {

int Percent(const Slider& slider) {
    return static_cast<int>(std::lround(slider.value));
}

std::string Label(int percent, const std::string& note) {
    return "Interface size " + std::to_string(percent) + " %" + (note.empty() ? "" : " (" + note + ")");
}

}  // namespace

void InterfaceScalePart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, InterfaceScale);
    HF_FIELD(b, InterfaceScaleTMP);
    HF_OP(b, ChangeInterfaceScale);
}

void InterfaceScalePart::ShowInterfaceScale() {
    if (!InterfaceScale) return;
    InterfaceScale->SetMinValue(static_cast<float>(kInterfaceScale.min));
    InterfaceScale->SetMaxValue(static_cast<float>(kInterfaceScale.max));
    InterfaceScale->wholeNumbers = true;
    InterfaceScale->SetValue(
        static_cast<float>(ControllerOf(*this).world().settings.GetInt(kInterfaceScale)));
    if (InterfaceScaleTMP) InterfaceScaleTMP->text = Label(Percent(*InterfaceScale), "");
}

void InterfaceScalePart::ChangeInterfaceScale() {
    if (!InterfaceScale || !InterfaceScaleTMP) return;
    const bool changed =
        Percent(*InterfaceScale) != ControllerOf(*this).world().settings.GetInt(kInterfaceScale);
    InterfaceScaleTMP->text = Label(Percent(*InterfaceScale), changed ? "from the next start" : "");
}

// A value the file cannot take stays for this run only, and the log says why.
void InterfaceScalePart::StoreInterfaceScale() {
    if (!InterfaceScale) return;
    World& world = ControllerOf(*this).world();
    const int percent = Percent(*InterfaceScale);
    if (percent == world.settings.GetInt(kInterfaceScale)) return;  // as the file or --set has it
    std::string problem;
    if (!world.settings.WriteToFile(kInterfaceScale, std::to_string(percent), problem))
        world.log.Error("The interface size is not kept for the next start: " + problem);
}

}  // namespace hf
