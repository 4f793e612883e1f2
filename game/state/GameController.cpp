// The controller's schema, made of its parts in order, and the factory scene's start-up.
#include "game/state/GameController.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/GameSettings.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/Volumes.h"

namespace hf {

HF_DESCRIBE(GameController, b) {
    SharedState::Describe(b);
    MusicPart::Describe(b);
    TickPart::Describe(b);
    ExperiencePart::Describe(b);
    MilestonesPart::Describe(b);
    ResearchPart::Describe(b);
    UpgradePart::Describe(b);
    StaffPart::Describe(b);
    PanelsPart::Describe(b);
    ShortcutsPart::Describe(b);
    ProgressFilesPart::Describe(b);
    InterfaceScalePart::Describe(b);
    HowToPlayPart::Describe(b);
    WallpaperPart::Describe(b);
    DevilModePart::Describe(b);
    DeveloperPanelPart::Describe(b);
    AdsPart::Describe(b);
    HF_OP(b, SaveAllData);
    HF_OP(b, ResetPrefab);
    HF_OP(b, TestbameButton);
}

// ---------------------------------------------------------------- start-up

// What both the start-up and the reset put back to a new game's values.
void GameController::AssignNewGameValues() {
    MoneySound = 0;
    HoneySound = 0;
    BeeSpeed = 1;
    BeeDelivery = 1;
    targetExp = 100;
    Wallpaper = 1;
    LevelBelt = 1;
    LevelPump = 1;
    LevelGear = 1;
    LevelTank = 1;
    HoneyTank = 100;
    CheckLevel = 1;
    ProductUsed = 10;
    ProductPrice = 10;
    Level = 1;
    BeeLevel = 1;
    ProductLevel = 1;
    Research = 0;
    ResearchSpeed = 1;
    MachineSpeed = 1;
    StaffInt = 1;
}

void GameController::AssignStartValues() {
    AssignNewGameValues();
    Money = 500;
    CheckReview = 0;
    StopAllResearch();
    StopAllUpgrades();
}

void GameController::Start() {
    GPGSIds::Load(world().settings);  // the milestones' achievements
    AssignStartValues();
    LoadSavedData();
    if (Musicvolume) Musicvolume->SetValue(StoredVolume(world().prefs, "Music"));
    if (Fxvolume) Fxvolume->SetValue(StoredVolume(world().prefs, "Fx"));
    ShowOnFirstGame();
    if (WallpaperSky == 1) PlayDevilMusic();
    // The loaded amounts are no news: no coin or honey sound for them in the first tick.
    MoneySound = Money;
    HoneySound = HoneyTotol;

    RestoreScene();
    MarkModalPanels();
    ShowUnansweredOffer();
    ShowDeveloperPanel();
    ShowShortcutKeys();
    ShowInterfaceScale();

    // Leaving through the menu is not the only way out: a crash or a killed process would
    // otherwise lose everything since the scene started.
    const float every = world().settings.GetFloat(kAutosaveSeconds);
    if (every > 0) InvokeRepeating("SaveAllData", every, every);
}

// Loops over the scene's lists follow the lists, so a short one would only show less; it is
// a slip in the scene, named here when the scene loads.
void GameController::Validate(const LoadContext& ctx) {
    ResearchPart::ValidateLists(ctx);
    UpgradePart::ValidateLists(ctx);
    StaffPart::ValidateLists(ctx);
}

// The scene shows the loaded progress: research pages, staff buttons, machine level cards and
// the wallpaper shop, in this order.
void GameController::RestoreScene() {
    CheckHireStaff();
    CheckResearchbee();
    CheckProduct();
    CheckupdateTank();
    CheckupdateGear();
    CheckupdateBelt();
    CheckupdatePump();
    CheckWallpaper();
}

}  // namespace hf
