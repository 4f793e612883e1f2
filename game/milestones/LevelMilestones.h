#pragma once
// The level milestones: rewards at levels 10 to 90, the first clear at 99 and the game clear.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/state/Looks.h"
#include "game/state/PartSchema.h"

namespace hf {

struct MilestoneRow {
    int number;     // the level: names getLv10 and the reward component Level10
    int32_t money;  // added to Money when the reward is granted
};

inline constexpr std::array<MilestoneRow, 9> kLevelMilestones{{
    {10, 1000},
    {20, 2000},
    {30, 3000},
    {40, 4000},
    {50, 5000},
    {60, 6000},
    {70, 7000},
    {80, 8000},
    {90, 9000},
}};

inline constexpr int32_t kFirstClearLevel = 99;
inline constexpr int32_t kGameClearLevel = 999;
// PopupLevelup holds one reward panel per milestone and, last, the first clear's.
inline constexpr size_t kLevelupPanels = kLevelMilestones.size() + 1;

struct MilestonesPart {
    // Saved: 1 once the reward of that milestone has been granted.
    std::array<int32_t, kLevelMilestones.size()> getLv{};  // getLv10 ... getLv90
    int32_t getLv99 = 0;                                   // the first clear
    // Not saved: 1 while the next milestone may be granted.
    int32_t CheckLevel = 1;

    std::vector<Handle<GameObject>> PopupLevelup;  // entry i: milestone i, the last the first clear
    Handle<GameObject> PopupClearStepOne;
    Handle<GameObject> PopupClearGame;

    // Once per frame from the tick, before the limits and the level-up.
    void CheckLevelup();
    // The OK button of the reward and first-clear panels: hides them (the next level would).
    void CloseLevelup();

    static void Describe(PartBuilder<MilestonesPart>& b);

private:
    void GrantMilestone(size_t index);
    void GrantFirstClear();
    void ShowGameClear();
    // Shows entry `shown` of PopupLevelup and hides the others; past the end: hides them all.
    void ShowOnlyLevelup(size_t shown);
    LooksFrom<int32_t> levelupsClosedAt_;  // the level at which the reward panels last closed

protected:
    ~MilestonesPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual void HideWorkingPanels() = 0;  // the first clear clears the screen for its panels
    virtual void OfferDevilMode() = 0;     // until the player answers it
};

}  // namespace hf
