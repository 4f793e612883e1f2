#pragma once
// Opening and closing the research, upgrade and hire panels and their announcements, under
// the handler names the panel buttons use, so the factory is playable before the full set of
// panels arrives; it only knows the working panels of this subsystem.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/UpgradeTables.h"
#include "game/state/PartSchema.h"

namespace hf {

struct PanelOpenersPart {
    Handle<GameObject> PopupUpgrade;
    Handle<GameObject> PopupHireWalker;

    void OpenResearch();
    void OpenUpgrade();
    void OpenHire();
    void OpenBeeReSearch();
    void OpenProductReSearch();
    void CloseResearch();
    void Closepgrade();
    void CloseHire();
    void CloseBeeReSearch();
    void CloseProductReSearch();
    void ClosePopupNewbee();
    void ClosePopupNewProduct();
    void ClosePopupUpgrade(const MachineRow& machine);  // ClosePopupUpgradeBelt ...
    void Next();
    void Prev();

    static void Describe(ControllerBuilder& b);

private:
    // Shows `panel` (or toggles it) and hides the other working panels.
    void ShowOnly(Handle<GameObject>& panel, bool toggle);
};

}  // namespace hf
