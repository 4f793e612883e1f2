#pragma once
// The shared game state: the one record of progress, class-wide, that every component of both
// scenes reads and writes directly, always spelled SharedState::X (the controller carries
// it in its schema under the same names). Floats first, then 32-bit integers.
#include <cstdint>

#include "game/state/PartSchema.h"

namespace hf {

struct SharedState {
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
    // A saved member has to be an int32_t or a float, as loading writes through a pointer to one
    // of the two.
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

    static void Describe(PartBuilder<SharedState>& b);
};

}  // namespace hf
