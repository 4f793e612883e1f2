#pragma once
// The factory's panels: the nine working panels that exclude each other, the announcements,
// the factory's own menu, the options with the volume sliders, the not-enough-money panel,
// the hire panel's candidate paging, the back key, and the way back to the menu scene.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/progression/UpgradeTables.h"
#include "game/state/PartSchema.h"

namespace hf {

class AudioSource;
class Slider;
class Text;
struct PanelRow;

// The panels of the other rooms that the panel table opens and closes.
enum class RoomPanel {
    Research,
    BeeResearch,
    ProductResearch,
    NewBee,
    NewProduct,
    HowToPlay,
    DevilMode,
    FirstClear,
    TimeAway,
    WelcomeBack
};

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
    // Asked before leaving ends a running research or upgrade: its price is not given back.
    Handle<GameObject> PopupLeave;
    Handle<Text> LeaveWarningTMP;

    void ClosePopupUpgrade(const MachineRow& machine);  // ClosePopupUpgradeBelt ...
    void Next();
    void Prev();
    void OptionOk();
    void BackToMain();
    // The factory menu's way back: straight to BackToMain, or first the question when leaving
    // would end a running research or upgrade. Stay closes the question.
    void LeaveFactory();
    void StayInFactory();
    // Once per frame: the back key closes the topmost open panel through its own close
    // handler; with none open it opens the factory's menu.
    void FollowBackKey();
    void MarkModalPanels();  // at the start: the panels take every click while they are open
    // Hides the nine working panels (research, upgrades, hire, report, the lists ...): the
    // first clear clears the screen for its own panels.
    void HideWorkingPanels();

    static void Describe(PartBuilder<PanelsPart>& b);
    // The panel handlers by name (OpenResearch, CloseReport ...), as the buttons call them.
    void RunPanelHandler(const PanelRow& row);

    // What this part needs of the rest of the factory; the controller provides it. Public:
    // the panel table's rows reach the panels through it.
    virtual World& FactoryWorld() = 0;
    virtual void SaveAllData() = 0;
    virtual Handle<GameObject>& Panel(RoomPanel panel) = 0;
    virtual Handle<GameObject>& NewUpgradePanel(size_t machine) = 0;  // PopupNewUpgradeBelt ...
    virtual void CloseHowtoplay() = 0;
    virtual int32_t& ShownCandidate() = 0;  // the hire panel's, 1 to 6
    virtual const AudioSource* HeardMusic() const = 0;
    virtual const Slider* FxSlider() const = 0;
    virtual void StoreInterfaceScale() = 0;
    virtual bool FollowAdsBackKey() = 0;                          // true when the ads took the back key
    virtual std::vector<Handle<GameObject>>& LevelupCards() = 0;  // the milestones' reward cards
    virtual void NexttoDevilPopup() = 0;                          // the first clear's button
    virtual void CloseLevelup() = 0;                              // a reward card's button
    virtual bool ResearchRunning() const = 0;
    virtual bool UpgradeRunning() const = 0;
    virtual void CloseWelcomeBack() = 0;  // the welcome-back panel's OK

protected:
    ~PanelsPart() = default;
};

}  // namespace hf
