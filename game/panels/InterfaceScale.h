#pragma once
// The options panel's interface-scale slider (75 % to 200 %): the interfaceScale setting,
// written into the settings file when the options are confirmed. The window reads it as it
// opens, so it takes effect at the next start.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

struct InterfaceScalePart {
    Handle<Slider> InterfaceScale;
    Handle<Text> InterfaceScaleTMP;  // "Interface size 125 %", and when it takes effect

    void ShowInterfaceScale();    // at the start: the slider on the setting's value
    void ChangeInterfaceScale();  // the slider moved: its label follows
    void StoreInterfaceScale();   // the options confirmed: the setting and its file

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
