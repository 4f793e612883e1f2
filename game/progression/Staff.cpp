#include "game/progression/Staff.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void StaffPart::Describe(ControllerBuilder& b) {
    HF_FIELD(b, ResearchSpeed).Saved(22);
    HF_NUMBERED(b, StaffResearchSlot, kResearchSlots, 28);
    HF_NUMBERED(b, StaffHire, kStaff, 31);
    HF_FIELD(b, StaffNumber).Saved(37);
    HF_FIELD(b, StaffInt);
    HF_OP(b, CheckHireStaff);
    // The hire and dismiss handlers arrive with the staff rules:
    //   AddNumberedOps(b, "HireStaff", &GameController::HireStaff, kStaff);
    //   AddNumberedOps(b, "DismissStaff", &GameController::DismissStaff, kStaff);
}

// Restoring the hire and dismiss buttons to the loaded hiring states.
void StaffPart::CheckHireStaff() {}

void StaffPart::StaffPanelStep() {}

}  // namespace hf
