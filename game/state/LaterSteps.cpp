// The parts of the start-up and of the frame tick that belong to research, upgrades, staff
// and wallpapers. They stay empty until those arrive; each then moves next to its own code.
#include "game/state/GameController.h"

namespace hf {

// Restoring the scene to the loaded progress.
void GameController::CheckHireStaff() {}
void GameController::CheckResearchbee() {}
void GameController::CheckProduct() {}
void GameController::CheckupdateTank() {}
void GameController::CheckupdateGear() {}
void GameController::CheckupdateBelt() {}
void GameController::CheckupdatePump() {}
void GameController::CheckWallpaper() {}

// The frame tick's last four steps.
void GameController::BeeResearchStep(float) {}
void GameController::ProductResearchStep(float) {}
void GameController::MachineUpgradeStep(float) {}
void GameController::StaffPanelStep() {}

}  // namespace hf
