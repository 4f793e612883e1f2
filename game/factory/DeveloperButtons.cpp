// The two handlers of the developer panel: test money, and a reset of part of the progress.
#include "engine/core/Int32.h"
#include "game/factory/GameController.h"

namespace hf {

void GameController::TestbameButton() {
    AddWrapped(SharedState::Money, 5000);
}

// Unlike the start-up, the reset leaves Money at 0 rather than 500, empties the research slots,
// and leaves the milestone flags, the hires and the in-progress flags as they are.
void GameController::ResetPrefab() {
    AssignNewGameValues();
    StaffResearchSlot.fill(0);
    StaffNumber = 0;
    SharedState::Money = 0;
}

}  // namespace hf
