#pragma once
// The factory scene's controller: one component type with one schema, "GameController", made
// of the parts that each subsystem keeps in its own folder with the code that uses them. It
// sits above every feature folder because it knows them all; the parts know only themselves
// and the few things they need of the others, which the controller provides below. Its schema
// also carries the shared state (game/state/SharedState.h), the one record of progress that
// every component of both scenes reads and writes directly. This folder holds the start-up and
// the frame tick, which call into the parts in their fixed order, and the saving of the progress.
#include <cstddef>
#include <cstdint>
#include <span>
#include "engine/core/Component.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"
#include "game/ads/AdsPart.h"
#include "game/away/TimeAway.h"
#include "game/factory/FrameTick.h"
#include "game/milestones/LevelMilestones.h"
#include "game/panels/DeveloperPanel.h"
#include "game/panels/DevilMode.h"
#include "game/panels/HowToPlay.h"
#include "game/panels/InterfaceScale.h"
#include "game/panels/Panels.h"
#include "game/panels/ProgressFiles.h"
#include "game/panels/Shortcuts.h"
#include "game/panels/Wallpapers.h"
#include "game/progression/Research.h"
#include "game/progression/Staff.h"
#include "game/progression/Upgrades.h"
#include "game/state/Experience.h"
#include "game/state/Music.h"
#include "game/state/SaveData.h"

namespace hf {

class GameController : public Component,
                       public MusicPart,
                       public TickPart,
                       public ExperiencePart,
                       public MilestonesPart,
                       public ResearchPart,
                       public UpgradePart,
                       public StaffPart,
                       public PanelsPart,
                       public ShortcutsPart,
                       public ProgressFilesPart,
                       public InterfaceScalePart,
                       public HowToPlayPart,
                       public WallpaperPart,
                       public DevilModePart,
                       public DeveloperPanelPart,
                       public AdsPart,
                       public TimeAwayPart {
    HF_COMPONENT(GameController)
public:
    // ---- life cycle
    void Start() override;
    void Update(float dt) override;  // the frame tick
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void Validate(const LoadContext& ctx) override;  // the scene's lists match their tables

    // ---- operations (bound to buttons or called by name)
    void SaveAllData() override;
    void ResetPrefab();
    void TestbameButton();
    // The shared state from the store (at the start, and after an import replaced the store).
    void LoadSavedData() override;

    // Operations of one part that another part needs: the one of the part that has them.
    void PlayDevilMusic() override { MusicPart::PlayDevilMusic(); }
    void HideWorkingPanels() override { PanelsPart::HideWorkingPanels(); }
    void CloseHowtoplay() override { HowToPlayPart::CloseHowtoplay(); }
    void StoreInterfaceScale() override { InterfaceScalePart::StoreInterfaceScale(); }
    bool FollowAdsBackKey() override { return AdsPart::FollowAdsBackKey(); }
    void NexttoDevilPopup() override { DevilModePart::NexttoDevilPopup(); }
    void CloseLevelup() override { MilestonesPart::CloseLevelup(); }
    bool ResearchRunning() const override { return AnyInProgress(); }
    bool UpgradeRunning() const override;
    void CloseWelcomeBack() override { TimeAwayPart::CloseWelcomeBack(); }

private:
    // ---- what the parts need of each other
    World& FactoryWorld() override { return world(); }
    int32_t ResearchPace() const override { return ResearchSpeed; }
    Slider* ResearchBar() override { return sliderResearch.Get(); }
    void HideMainMenu() override;
    bool FirstClearReached() const override { return getLv99 == 1; }
    void HideFirstClear() override;
    void ShowResearchAndUpgrades() override;
    void OfferDevilMode() override { DevilModeOffer = 1; }
    void HideNoMoneyPanel() override;
    Handle<GameObject>& Panel(RoomPanel panel) override;
    Handle<GameObject>& NewUpgradePanel(size_t machine) override { return PopupNewUpgrade.at(machine); }
    int32_t& ShownCandidate() override { return StaffInt; }
    const AudioSource* HeardMusic() const override { return music.Get(); }
    const Slider* FxSlider() const override { return Fxvolume.Get(); }
    std::vector<Handle<GameObject>>& LevelupCards() override { return PopupLevelup; }
    int32_t MilestonesGranted() const override;
    Tracked* Owner() override { return this; }

    void AssignNewGameValues();
    void AssignStartValues();
    void RestoreScene();
    void ApplyLimits();
    void ShowLooks();
    void ShowFigures();
};

// The controller's saved keys (the table of SaveData.h) with their fields, in the order in
// which the start-up reads them.
std::span<const SavedKey> SavedKeys();

}  // namespace hf
