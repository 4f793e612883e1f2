#pragma once
// The factory scene's controller and the shared game state: its class-wide fields are the
// one record of progress that every component of both scenes reads and writes directly.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/scene/Schema.h"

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

    // ---- per-object fields, working fields, interface references and operations: see below
};

}  // namespace hf
