#pragma once
// The factory's panels: the nine working panels that exclude each other, the announcements,
// the factory's own menu, the options with the volume sliders, the not-enough-money panel,
// the hire panel's candidate paging, the back key, and the way back to the menu scene.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/UpgradeTables.h"
#include "game/state/PartSchema.h"

namespace hf {

struct PanelRow;

struct PanelsPart {
    Handle<GameObject> PopupUpgrade;
    Handle<GameObject> PopupHireWalker;
    Handle<GameObject> PopupHowtoHire;
    Handle<GameObject> PopupReport;
    Handle<GameObject> PopupBeePeak;
    Handle<GameObject> PopupProductPeak;
    Handle<GameObject> PopupMainMenu;
    Handle<GameObject> PopupOption;
    Handle<GameObject> PopupNoMoney;

    void ClosePopupUpgrade(const MachineRow& machine);  // ClosePopupUpgradeBelt ...
    void Next();
    void Prev();
    void OptionOk();
    void BackToMain();
    // Once per frame: the back key closes the topmost open panel through its own close
    // handler; with none open it opens the factory's menu.
    void FollowBackKey();
    void MarkModalPanels();  // at the start: the panels take every click while they are open
    // Hides the nine working panels (research, upgrades, hire, report, the lists ...): the
    // first clear clears the screen for its own panels.
    void HideWorkingPanels();

    static void Describe(ControllerBuilder& b);
    // The panel handlers by name (OpenResearch, CloseReport ...), as the buttons call them.
    void RunPanelHandler(const PanelRow& row);
};

}  // namespace hf
