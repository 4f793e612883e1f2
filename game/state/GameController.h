#pragma once
// The factory scene's controller and the shared game state: its class-wide fields are the
// one record of progress that every component of both scenes reads and writes directly.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/scene/Schema.h"
#include "engine/ui/Controls.h"

namespace hf {

class GameController : public Component {
    HF_COMPONENT(GameController)
public:
    // ---- the shared game state (class-wide), floats first, then 32-bit integers
    static inline float currentExp = 0;
    static inline float targetExp = 0;
    static inline float showExp = 0;
    static inline float currentResearchDelay = 0;
    static inline float currentUpgradeBeltDelay = 0;
    static inline float DelayUpgradeBelt = 0;
    static inline float currentUpgradePumpDelay = 0;
    static inline float DelayUpgradePump = 0;
    static inline float currentUpgradeGearDelay = 0;
    static inline float DelayUpgradeGear = 0;
    static inline float currentUpgradeTankDelay = 0;
    static inline float DelayUpgradeTank = 0;
    static inline int32_t Research = 0;
    static inline int32_t Honey = 0;
    static inline int32_t HoneyTotol = 0;
    static inline int32_t Money = 0;
    static inline int32_t TotolScore = 0;
    static inline int32_t EaringMoney = 0;
    static inline int32_t BeeDelivery = 0;
    static inline int32_t BeeSpeed = 0;
    static inline int32_t Level = 0;
    static inline int32_t LevelTank = 0;
    static inline int32_t LevelBelt = 0;
    static inline int32_t LevelPump = 0;
    static inline int32_t LevelGear = 0;
    static inline int32_t HoneyTank = 0;
    static inline int32_t ProductPrice = 0;
    static inline int32_t ProductUsed = 0;
    static inline int32_t MachineSpeed = 0;
    static inline int32_t BeeLevel = 0;
    static inline int32_t ProductLevel = 0;
    static inline int32_t Wallpaper = 0;
    static inline int32_t WallpaperSky = 0;
    static inline int32_t Wallpaperbuy2 = 0;
    static inline int32_t Wallpaperbuy3 = 0;
    static inline int32_t CheckReview = 0;

    // ---- saved progress of this controller object (0: empty slot, not hired, not granted)
    int32_t ResearchSpeed = 1;
    int32_t StaffResearchSlot1 = 0;
    int32_t StaffResearchSlot2 = 0;
    int32_t StaffResearchSlot3 = 0;
    int32_t StaffHire1 = 0;
    int32_t StaffHire2 = 0;
    int32_t StaffHire3 = 0;
    int32_t StaffHire4 = 0;
    int32_t StaffHire5 = 0;
    int32_t StaffHire6 = 0;
    int32_t StaffNumber = 0;
    int32_t getLv10 = 0;
    int32_t getLv20 = 0;
    int32_t getLv30 = 0;
    int32_t getLv40 = 0;
    int32_t getLv50 = 0;
    int32_t getLv60 = 0;
    int32_t getLv70 = 0;
    int32_t getLv80 = 0;
    int32_t getLv90 = 0;
    int32_t getLv99 = 0;
    int32_t Howtoplay = 0;

    // ---- working values of this visit, never saved
    int32_t MoneySound = 0;  // last Money and HoneyTotol at which a sound played
    int32_t HoneySound = 0;
    int32_t CheckLevel = 1;  // 1 while the next level milestone may be granted
    int32_t StaffInt = 1;    // staff candidate shown in the hire panel, 1 to 6
    // Research and upgrades in progress.
    bool Research2True = false;
    bool Research3True = false;
    bool Research4True = false;
    bool Research5True = false;
    bool Research6True = false;
    bool Research7True = false;
    bool Research8True = false;
    bool Research9True = false;
    bool Research10True = false;
    bool Research11True = false;
    bool Research12True = false;
    bool ResearchProduct2True = false;
    bool ResearchProduct3True = false;
    bool ResearchProduct4True = false;
    bool ResearchProduct5True = false;
    bool ResearchProduct6True = false;
    bool ResearchProduct7True = false;
    bool ResearchProduct8True = false;
    bool ResearchProduct9True = false;
    bool UpgradeBelt2True = false;
    bool UpgradeBelt3True = false;
    bool UpgradePump2True = false;
    bool UpgradePump3True = false;
    bool UpgradeGear2True = false;
    bool UpgradeGear3True = false;
    bool UpgradeTank2True = false;
    bool UpgradeTank3True = false;

    // ---- the scene objects this controller drives
    Handle<AudioSource> music;  // the normal background music
    Handle<Slider> Musicvolume;
    Handle<Slider> Fxvolume;
    Handle<Slider> SliderSumScore;  // the experience bar
    Handle<Slider> sliderResearch;  // the research progress bar
    Handle<GameObject> PopupHowtoPlay;
    Handle<GameObject> SoundNormal;
    Handle<GameObject> SoundDevil;
    std::vector<Handle<GameObject>> WallpaperBG;  // wallpaper i + 1 at entry i
    Handle<GameObject> WallpaperSkyBG;
    Handle<GameObject> IconDevilBottom;
    std::vector<Handle<GameObject>> Tanks;  // machine look of level i + 1 at entry i
    std::vector<Handle<GameObject>> Belt;
    std::vector<Handle<GameObject>> Pump;
    std::vector<Handle<GameObject>> Gear;
    std::vector<Handle<GameObject>> SmallGear;
    // Experience read-outs.
    Handle<Text> ShowExpText;
    Handle<Text> CurrntExpText;
    Handle<Text> TargetExpText;
    Handle<Text> CheckLevelupTextTest;
    Handle<Text> BeeLevelTextTest;
    Handle<Text> CheckReviewTextTest;
    // Header and report figures.
    Handle<Text> StaffCheck1Text;
    Handle<Text> StaffCheck2Text;
    Handle<Text> StaffCheck3Text;
    Handle<Text> LvTMP;
    Handle<Text> MoneyTMP;
    Handle<Text> EaringMoneyTMP;
    Handle<Text> StaffNumberHireTMP;
    Handle<Text> TotolScoreReportTMP;
    Handle<Text> BeeDeliveryTMP;
    Handle<Text> BeeSpeedReportTMP;
    Handle<Text> ProductPriceReportTMP;
    Handle<Text> ProductUseReportTMP;
    Handle<Text> ResearchSpeedReportTMP;
    Handle<Text> ResearchSpeedTableTMP;
    Handle<Text> MachineSpeedReportTMP;
    Handle<Text> HoneyReportTMP;
    Handle<Text> HoneyTankReportTMP;
    Handle<Text> HoneyTotolReportTMP;

    // ---- life cycle
    void Start() override;
    void Update(float dt) override;  // the frame tick
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    // ---- operations (bound to buttons or called by name)
    void SaveAllData();
    void ResetPrefab();
    void TestbameButton();
    // Level milestones, once per frame from the tick.
    void CheckLevelup();
    // Restoring the scene to the loaded progress, at start-up.
    void CheckHireStaff();
    void CheckResearchbee();
    void CheckProduct();
    void CheckupdateTank();
    void CheckupdateGear();
    void CheckupdateBelt();
    void CheckupdatePump();
    void CheckWallpaper();

    // ---- the later steps of the frame tick, in their order
    void BeeResearchStep(float dt);      // bees 2 to 12
    void ProductResearchStep(float dt);  // products 2 to 9
    void MachineUpgradeStep(float dt);   // belt 2, 3, pump 2, 3, gear 2, 3, tank 2, 3
    void StaffPanelStep();               // candidate page, then the three research slots

    // The "f0" number format: rounded to a whole number, halves away from zero.
    static std::string FormatF0(float value);

private:
    void AssignStartValues();
    void LoadSavedData();
    void ApplyLimits();
    void ShowLooks();
    void ShowFigures();
    void StepExperience(float dt);
    void RefreshExpBar();
};

}  // namespace hf
