// The controller's schema, the factory scene's start-up and the moments that save.
#include "game/state/GameController.h"

#include <array>
#include <utility>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/GameSettings.h"

namespace hf {
namespace {

using G = GameController;

template <class M>
using Named = std::pair<const char*, M>;

const std::array<Named<float*>, 12> kClassWideFloats{{
    {"currentExp", &G::currentExp},
    {"targetExp", &G::targetExp},
    {"showExp", &G::showExp},
    {"currentResearchDelay", &G::currentResearchDelay},
    {"currentUpgradeBeltDelay", &G::currentUpgradeBeltDelay},
    {"DelayUpgradeBelt", &G::DelayUpgradeBelt},
    {"currentUpgradePumpDelay", &G::currentUpgradePumpDelay},
    {"DelayUpgradePump", &G::DelayUpgradePump},
    {"currentUpgradeGearDelay", &G::currentUpgradeGearDelay},
    {"DelayUpgradeGear", &G::DelayUpgradeGear},
    {"currentUpgradeTankDelay", &G::currentUpgradeTankDelay},
    {"DelayUpgradeTank", &G::DelayUpgradeTank},
}};

const std::array<Named<int32_t*>, 24> kClassWideInts{{
    {"Research", &G::Research},
    {"Honey", &G::Honey},
    {"HoneyTotol", &G::HoneyTotol},
    {"Money", &G::Money},
    {"TotolScore", &G::TotolScore},
    {"EaringMoney", &G::EaringMoney},
    {"BeeDelivery", &G::BeeDelivery},
    {"BeeSpeed", &G::BeeSpeed},
    {"Level", &G::Level},
    {"LevelTank", &G::LevelTank},
    {"LevelBelt", &G::LevelBelt},
    {"LevelPump", &G::LevelPump},
    {"LevelGear", &G::LevelGear},
    {"HoneyTank", &G::HoneyTank},
    {"ProductPrice", &G::ProductPrice},
    {"ProductUsed", &G::ProductUsed},
    {"MachineSpeed", &G::MachineSpeed},
    {"BeeLevel", &G::BeeLevel},
    {"ProductLevel", &G::ProductLevel},
    {"Wallpaper", &G::Wallpaper},
    {"WallpaperSky", &G::WallpaperSky},
    {"Wallpaperbuy2", &G::Wallpaperbuy2},
    {"Wallpaperbuy3", &G::Wallpaperbuy3},
    {"CheckReview", &G::CheckReview},
}};

const std::array<Named<int32_t G::*>, 26> kObjectInts{{
    {"ResearchSpeed", &G::ResearchSpeed},
    {"StaffResearchSlot1", &G::StaffResearchSlot1},
    {"StaffResearchSlot2", &G::StaffResearchSlot2},
    {"StaffResearchSlot3", &G::StaffResearchSlot3},
    {"StaffHire1", &G::StaffHire1},
    {"StaffHire2", &G::StaffHire2},
    {"StaffHire3", &G::StaffHire3},
    {"StaffHire4", &G::StaffHire4},
    {"StaffHire5", &G::StaffHire5},
    {"StaffHire6", &G::StaffHire6},
    {"StaffNumber", &G::StaffNumber},
    {"getLv10", &G::getLv10},
    {"getLv20", &G::getLv20},
    {"getLv30", &G::getLv30},
    {"getLv40", &G::getLv40},
    {"getLv50", &G::getLv50},
    {"getLv60", &G::getLv60},
    {"getLv70", &G::getLv70},
    {"getLv80", &G::getLv80},
    {"getLv90", &G::getLv90},
    {"getLv99", &G::getLv99},
    {"Howtoplay", &G::Howtoplay},
    {"MoneySound", &G::MoneySound},
    {"HoneySound", &G::HoneySound},
    {"CheckLevel", &G::CheckLevel},
    {"StaffInt", &G::StaffInt},
}};

// The research and upgrade in-progress flags.
const std::array<Named<bool G::*>, 27> kInProgressFlags{{
    {"Research2True", &G::Research2True},
    {"Research3True", &G::Research3True},
    {"Research4True", &G::Research4True},
    {"Research5True", &G::Research5True},
    {"Research6True", &G::Research6True},
    {"Research7True", &G::Research7True},
    {"Research8True", &G::Research8True},
    {"Research9True", &G::Research9True},
    {"Research10True", &G::Research10True},
    {"Research11True", &G::Research11True},
    {"Research12True", &G::Research12True},
    {"ResearchProduct2True", &G::ResearchProduct2True},
    {"ResearchProduct3True", &G::ResearchProduct3True},
    {"ResearchProduct4True", &G::ResearchProduct4True},
    {"ResearchProduct5True", &G::ResearchProduct5True},
    {"ResearchProduct6True", &G::ResearchProduct6True},
    {"ResearchProduct7True", &G::ResearchProduct7True},
    {"ResearchProduct8True", &G::ResearchProduct8True},
    {"ResearchProduct9True", &G::ResearchProduct9True},
    {"UpgradeBelt2True", &G::UpgradeBelt2True},
    {"UpgradeBelt3True", &G::UpgradeBelt3True},
    {"UpgradePump2True", &G::UpgradePump2True},
    {"UpgradePump3True", &G::UpgradePump3True},
    {"UpgradeGear2True", &G::UpgradeGear2True},
    {"UpgradeGear3True", &G::UpgradeGear3True},
    {"UpgradeTank2True", &G::UpgradeTank2True},
    {"UpgradeTank3True", &G::UpgradeTank3True},
}};

const std::array<Named<Handle<Text> G::*>, 24> kLabels{{
    {"ShowExpText", &G::ShowExpText},
    {"CurrntExpText", &G::CurrntExpText},
    {"TargetExpText", &G::TargetExpText},
    {"CheckLevelupTextTest", &G::CheckLevelupTextTest},
    {"BeeLevelTextTest", &G::BeeLevelTextTest},
    {"CheckReviewTextTest", &G::CheckReviewTextTest},
    {"StaffCheck1Text", &G::StaffCheck1Text},
    {"StaffCheck2Text", &G::StaffCheck2Text},
    {"StaffCheck3Text", &G::StaffCheck3Text},
    {"LvTMP", &G::LvTMP},
    {"MoneyTMP", &G::MoneyTMP},
    {"EaringMoneyTMP", &G::EaringMoneyTMP},
    {"StaffNumberHireTMP", &G::StaffNumberHireTMP},
    {"TotolScoreReportTMP", &G::TotolScoreReportTMP},
    {"BeeDeliveryTMP", &G::BeeDeliveryTMP},
    {"BeeSpeedReportTMP", &G::BeeSpeedReportTMP},
    {"ProductPriceReportTMP", &G::ProductPriceReportTMP},
    {"ProductUseReportTMP", &G::ProductUseReportTMP},
    {"ResearchSpeedReportTMP", &G::ResearchSpeedReportTMP},
    {"ResearchSpeedTableTMP", &G::ResearchSpeedTableTMP},
    {"MachineSpeedReportTMP", &G::MachineSpeedReportTMP},
    {"HoneyReportTMP", &G::HoneyReportTMP},
    {"HoneyTankReportTMP", &G::HoneyTankReportTMP},
    {"HoneyTotolReportTMP", &G::HoneyTotolReportTMP},
}};

const std::array<Named<std::vector<Handle<GameObject>> G::*>, 6> kLookLists{{
    {"WallpaperBG", &G::WallpaperBG},
    {"Tanks", &G::Tanks},
    {"Belt", &G::Belt},
    {"Pump", &G::Pump},
    {"Gear", &G::Gear},
    {"SmallGear", &G::SmallGear},
}};

const std::array<Named<Handle<GameObject> G::*>, 5> kObjects{{
    {"PopupHowtoPlay", &G::PopupHowtoPlay},
    {"SoundNormal", &G::SoundNormal},
    {"SoundDevil", &G::SoundDevil},
    {"WallpaperSkyBG", &G::WallpaperSkyBG},
    {"IconDevilBottom", &G::IconDevilBottom},
}};

const std::array<Named<Handle<Slider> G::*>, 4> kSliders{{
    {"Musicvolume", &G::Musicvolume},
    {"Fxvolume", &G::Fxvolume},
    {"SliderSumScore", &G::SliderSumScore},
    {"sliderResearch", &G::sliderResearch},
}};

const std::array<Named<void (G::*)()>, 12> kOperations{{
    {"SaveAllData", &G::SaveAllData},
    {"ResetPrefab", &G::ResetPrefab},
    {"TestbameButton", &G::TestbameButton},
    {"CheckLevelup", &G::CheckLevelup},
    {"CheckHireStaff", &G::CheckHireStaff},
    {"CheckResearchbee", &G::CheckResearchbee},
    {"CheckProduct", &G::CheckProduct},
    {"CheckupdateTank", &G::CheckupdateTank},
    {"CheckupdateGear", &G::CheckupdateGear},
    {"CheckupdateBelt", &G::CheckupdateBelt},
    {"CheckupdatePump", &G::CheckupdatePump},
    {"CheckWallpaper", &G::CheckWallpaper},
}};

template <class Table, class Add>
void AddAll(const Table& table, Add add) {
    for (const auto& [name, member] : table) add(name, member);
}

TypeInfo Describe() {
    TypeBuilder<G> b("GameController");
    AddAll(kClassWideFloats, [&](const char* n, float* v) { b.Static(n, v); });
    AddAll(kClassWideInts, [&](const char* n, int32_t* v) { b.Static(n, v); });
    AddAll(kObjectInts, [&](const char* n, auto m) { b.Field(n, m); });
    AddAll(kInProgressFlags, [&](const char* n, auto m) { b.Field(n, m); });
    b.Field("music", &G::music);
    AddAll(kSliders, [&](const char* n, auto m) { b.Field(n, m); });
    AddAll(kObjects, [&](const char* n, auto m) { b.Field(n, m); });
    AddAll(kLookLists, [&](const char* n, auto m) { b.Field(n, m); });
    AddAll(kLabels, [&](const char* n, auto m) { b.Field(n, m); });
    AddAll(kOperations, [&](const char* n, auto m) { b.Op(n, m); });
    return b.Build();
}

}  // namespace

const TypeInfo& GameController::StaticType() {
    static const TypeInfo t = Describe();
    return t;
}

// ---------------------------------------------------------------- start-up

void GameController::AssignStartValues() {
    Money = 500;
    CheckReview = 0;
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
    for (const auto& [name, flag] : kInProgressFlags) this->*flag = false;
    StaffInt = 1;
}

void GameController::Start() {
    AssignStartValues();
    LoadSavedData();
    if (Musicvolume) Musicvolume->SetValue(world().prefs.GetFloat("Music"));
    if (Fxvolume) Fxvolume->SetValue(world().prefs.GetFloat("Fx"));
    if (Howtoplay == 0 && PopupHowtoPlay) PopupHowtoPlay->SetActive(true);
    if (WallpaperSky == 1) {
        if (SoundNormal) SoundNormal->SetActive(false);
        if (SoundDevil) SoundDevil->SetActive(true);
    }
    // The loaded amounts are no news: no coin or honey sound for them in the first tick.
    MoneySound = Money;
    HoneySound = HoneyTotol;

    CheckHireStaff();
    CheckResearchbee();
    CheckProduct();
    CheckupdateTank();
    CheckupdateGear();
    CheckupdateBelt();
    CheckupdatePump();
    CheckWallpaper();

    // Leaving through the menu is not the only way out: a crash or a killed process would
    // otherwise lose everything since the scene started.
    const float every = world().settings.GetFloat(kAutosaveSeconds);
    if (every > 0) InvokeRepeating("SaveAllData", every, every);
}

// ---------------------------------------------------------------- other saves

void GameController::OnApplicationQuit() {
    SaveAllData();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveAllData();
}

// ---------------------------------------------------------------- handlers

void GameController::TestbameButton() {
    AddWrapped(Money, 5000);
}

void GameController::ResetPrefab() {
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
    StaffResearchSlot1 = 0;
    StaffResearchSlot2 = 0;
    StaffResearchSlot3 = 0;
    StaffNumber = 0;
    ProductUsed = 10;
    ProductPrice = 10;
    Money = 0;
    Level = 1;
    BeeLevel = 1;
    ProductLevel = 1;
    Research = 0;
    ResearchSpeed = 1;
    MachineSpeed = 1;
    StaffInt = 1;
}

}  // namespace hf
