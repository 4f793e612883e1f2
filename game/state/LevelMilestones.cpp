// The level milestones: rewards at levels 10 to 90, the first clear at 99 and the game clear.
#include "game/state/GameController.h"

namespace hf {

void GameController::CheckLevelup() {}

}  // namespace hf
