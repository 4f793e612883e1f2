// The controller's schema, made of its parts in order, and the factory scene's start-up.
#include "game/factory/GameController.h"

#include <algorithm>

#include "engine/scene/Codecs.h"
#include "engine/services/AppServices.h"
#include "engine/world/World.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/Volumes.h"
#include "game/state/Looks.h"

namespace hf {
namespace {

using G = GameController;

template <class Part>
Part& PartOf(Component& c) {
    return static_cast<G&>(c);
}

// A part describes its own members; the builder carries the way to it from the component.
template <class Part>
void AddPart(TypeBuilder<G>& b) {
    PartBuilder<Part> part(b.Building(), &PartOf<Part>);
    Part::Describe(part);
}

}  // namespace

HF_DESCRIBE(GameController, b) {
    // The shared state is class-wide: its description never reaches into the component.
    PartBuilder<SharedState> shared(b.Building(), nullptr);
    SharedState::Describe(shared);
    AddPart<MusicPart>(b);
    AddPart<TickPart>(b);
    AddPart<ExperiencePart>(b);
    AddPart<MilestonesPart>(b);
    AddPart<ResearchPart>(b);
    AddPart<UpgradePart>(b);
    AddPart<StaffPart>(b);
    AddPart<PanelsPart>(b);
    AddPart<ShortcutsPart>(b);
    AddPart<ProgressFilesPart>(b);
    AddPart<InterfaceScalePart>(b);
    AddPart<HowToPlayPart>(b);
    AddPart<WallpaperPart>(b);
    AddPart<DevilModePart>(b);
    AddPart<DeveloperPanelPart>(b);
    AddPart<AdsPart>(b);
    AddPart<TimeAwayPart>(b);
    HF_OP(b, SaveAllData);
    HF_OP(b, ResetPrefab);
    HF_OP(b, TestbameButton);
    MarkSavedFields(b.Building(), kSavedKeys);
}

// ---------------------------------------------------------------- start-up

// What both the start-up and the reset put back to a new game's values.
void GameController::AssignNewGameValues() {
    MoneySound = 0;
    HoneySound = 0;
    SharedState::BeeSpeed = 1;
    SharedState::BeeDelivery = 1;
    SharedState::targetExp = 100;
    SharedState::Wallpaper = 1;
    SharedState::LevelBelt = 1;
    SharedState::LevelPump = 1;
    SharedState::LevelGear = 1;
    SharedState::LevelTank = 1;
    SharedState::HoneyTank = 100;
    CheckLevel = 1;
    SharedState::ProductUsed = 10;
    SharedState::ProductPrice = 10;
    SharedState::Level = 1;
    SharedState::BeeLevel = 1;
    SharedState::ProductLevel = 1;
    SharedState::Research = 0;
    ResearchSpeed = 1;
    SharedState::MachineSpeed = 1;
    StaffInt = 1;
}

void GameController::AssignStartValues() {
    AssignNewGameValues();
    SharedState::Money = 500;
    SharedState::CheckReview = 0;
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
    if (SharedState::WallpaperSky == 1) PlayDevilMusic();
    // The loaded amounts are no news: no coin or honey sound for them in the first tick.
    MoneySound = SharedState::Money;
    HoneySound = SharedState::HoneyTotol;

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
    BeginTimeAway();  // the factory ran on while the game was closed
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
    ShowResearchAndUpgrades();
    CheckWallpaper();
}

void GameController::ShowResearchAndUpgrades() {
    CheckResearchbee();
    CheckProduct();
    CheckupdateTank();
    CheckupdateGear();
    CheckupdateBelt();
    CheckupdatePump();
}

// ---------------------------------------------------------------- what the parts need

void GameController::HideMainMenu() {
    SetShown(PopupMainMenu, false);
}

void GameController::HideFirstClear() {
    SetShown(PopupClearStepOne, false);
    if (!PopupLevelup.empty()) SetShown(PopupLevelup.back(), false);
}

void GameController::HideNoMoneyPanel() {
    SetShown(PopupNoMoney, false);
}

bool GameController::UpgradeRunning() const {
    return AnySet(UpgradeInProgress);
}

Handle<GameObject>& GameController::Panel(RoomPanel panel) {
    switch (panel) {
        case RoomPanel::Research:
            return PopupResearch;
        case RoomPanel::BeeResearch:
            return Bees.list;
        case RoomPanel::ProductResearch:
            return Products.list;
        case RoomPanel::NewBee:
            return Bees.announcement;
        case RoomPanel::NewProduct:
            return Products.announcement;
        case RoomPanel::HowToPlay:
            return PopupHowtoPlay;
        case RoomPanel::DevilMode:
            return PopupDevilMode;
        case RoomPanel::FirstClear:
            return PopupClearStepOne;
        case RoomPanel::TimeAway:
            return PopupTimeAway;
        case RoomPanel::WelcomeBack:
            return PopupWelcomeBack;
        case RoomPanel::ImportQuestion:
            return PopupImport;
    }
    return PopupResearch;  // not reached: every panel is named above
}

// ---------------------------------------------------------------- saving

std::span<const SavedKey> SavedKeys() {
    // A slip in the table stops the game at its first save or load, before any progress could
    // be written under the wrong order or lost.
    static const std::vector<SavedKey> rows = SavedFieldsOf(GameController::StaticType());
    return rows;
}

// A missing key leaves the field as it is: its current value is the default of the read.
void GameController::LoadSavedData() {
    LoadSavedFields(SavedKeys(), *this, world().prefs);
}

void GameController::SaveAllData() {
    SaveFields(SavedKeys(), *this, world().prefs);
    StoreSaveTime(world().prefs, world().app.WallClockSeconds());
}

int32_t GameController::MilestonesGranted() const {
    return static_cast<int32_t>(std::count(getLv.begin(), getLv.end(), 1)) + (getLv99 == 1 ? 1 : 0);
}

// Leaving through the menu is not the only way out: closing the window and losing focus save too.
void GameController::OnApplicationQuit() {
    SaveAllData();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

}  // namespace hf
