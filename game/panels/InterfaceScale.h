#pragma once
// The options panel's interface-scale slider (75 % to 200 %). Confirming the options asks the
// window for the new scale at once (through the application services, so the game knows no
// window) and writes the interfaceScale setting into the settings file for the next start.
#include <string>

#include "engine/core/Handle.h"
#include "engine/services/Settings.h"
#include "engine/ui/Controls.h"
#include "game/state/PartSchema.h"

namespace hf {

// The interface's size on screen in percent of its logical size: the window's size, for
// high-density screens or for reading. The options slider changes it at once.
inline constexpr SettingRow kInterfaceScale{
    "interfaceScale",
    SettingKind::Int,
    "100",
    75,
    200,
    "percent of the logical screen: the window's size (the options slider changes it at once)"};

struct InterfaceScalePart {
    Handle<Slider> InterfaceScale;
    Handle<Text> InterfaceScaleTMP;  // "Interface size 125 %", and when it takes effect

    void ShowInterfaceScale();    // at the start: the slider on the scale in force
    void ChangeInterfaceScale();  // the slider moved: its label follows
    void StoreInterfaceScale();   // the options confirmed: the window's scale and the file

    static void Describe(PartBuilder<InterfaceScalePart>& b);

protected:
    ~InterfaceScalePart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual World& FactoryWorld() = 0;
};

}  // namespace hf
