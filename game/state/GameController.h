#pragma once
// The factory scene's controller: one component type with one schema, "GameController", made
// of the parts that each subsystem keeps in its own folder with the code that uses them. The
// class-wide fields of its shared state are the one record of progress that every component
// of both scenes reads and writes directly. This file holds the start-up and the frame tick,
// which call into the parts in their fixed order, and the saving of the progress.
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "game/frontend/AdsPart.h"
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
#include "game/state/FrameTick.h"
#include "game/state/LevelMilestones.h"
#include "game/state/Music.h"
#include "game/state/SharedState.h"

namespace hf {

class GameController : public Component,
                       public SharedState,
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
                       public AdsPart {
    HF_COMPONENT(GameController)
public:
    // ---- life cycle
    void Start() override;
    void Update(float dt) override;  // the frame tick
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;
    void Validate(const LoadContext& ctx) override;  // the scene's lists match their tables

    // ---- operations (bound to buttons or called by name)
    void SaveAllData();
    void ResetPrefab();
    void TestbameButton();
    // The shared state from the store (at the start, and after an import replaced the store).
    void LoadSavedData();

private:
    void AssignNewGameValues();
    void AssignStartValues();
    void RestoreScene();
    void ApplyLimits();
    void ShowLooks();
    void ShowFigures();
};

}  // namespace hf
