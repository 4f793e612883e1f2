#pragma once
// Staff and research speed: who is hired into which research slot, the restoration of the
// hire panel at start-up and the staff display step of the frame tick.
#include <array>
#include <cstdint>

#include "game/progression/StaffTables.h"
#include "game/state/PartSchema.h"

namespace hf {

struct StaffPart {
    // Saved; 0 is an empty slot, a candidate not hired.
    int32_t ResearchSpeed = 1;                                       // research units per second
    std::array<int32_t, kResearchSlots.size()> StaffResearchSlot{};  // StaffResearchSlot1 ... 3
    std::array<int32_t, kStaff.size()> StaffHire{};                  // StaffHire1 ... 6: the slot taken
    int32_t StaffNumber = 0;
    // Not saved: the candidate shown in the hire panel, 1 to 6.
    int32_t StaffInt = 1;

    void CheckHireStaff();
    void StaffPanelStep();  // candidate page, then the three research slots

    static void Describe(ControllerBuilder& b);
};

}  // namespace hf
