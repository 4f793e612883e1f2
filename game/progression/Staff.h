#pragma once
// Staff and research speed: who is hired into which research slot, the hire and dismiss
// handlers, the restoration of the hire panel at start-up and the staff display step of the
// frame tick.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Controls.h"
#include "game/progression/StaffTables.h"
#include "game/state/Looks.h"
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
    // Not saved: the candidate working in each slot, 0 for none. The developer reset empties the
    // slots but keeps the hires, so a hiring state alone cannot say whose a slot is.
    std::array<int32_t, kResearchSlots.size()> slotMember{};

    std::vector<Handle<GameObject>> HireButton;     // entry N - 1: candidate N's hire button
    std::vector<Handle<GameObject>> DismissButton;  // entry N - 1: candidate N's dismiss button
    std::vector<Handle<GameObject>> StaffSelect;    // the nine candidate pictures
    // Entry N - 1: candidate N's page, holding its hire and dismiss buttons. Candidates 4 to 6
    // have two pictures, so a picture cannot carry the buttons; the page is shown with either.
    std::vector<Handle<GameObject>> StaffPage;
    Handle<Text> StaffDetailTMP;  // the shown candidate's bonus
    // StaffHireSlot1 ... 3: entry N - 1 shows candidate N working in that slot.
    std::array<std::vector<Handle<GameObject>>, kResearchSlots.size()> StaffHireSlot;

    void HireStaff(const StaffRow& row);
    void DismissStaff(const StaffRow& row);
    void CheckHireStaff();
    void StaffPanelStep();  // candidate page, then the three research slots

    static void Describe(PartBuilder<StaffPart>& b);
    void ValidateLists(const LoadContext& ctx) const;

private:
    int32_t FreeSlot() const;                // 1 to 3, or 0 when none is free
    int32_t FirstHolder(size_t slot) const;  // the first candidate, 1 to 6, hired into it; 0 for none
    void ShowCandidateButtons(size_t index, bool hired);
    void ShowCandidate();
    void ShowSlots();
    LooksFrom<std::array<int32_t, 2>> candidateLooks_;                 // the candidate shown, the bigger tank
    LooksFrom<std::array<int32_t, kResearchSlots.size()>> slotLooks_;  // each slot's holder

protected:
    ~StaffPart() = default;
    // What this part needs of the rest of the factory; the controller provides it.
    virtual void SaveAllData() = 0;
};

}  // namespace hf
