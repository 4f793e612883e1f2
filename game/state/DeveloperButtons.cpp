// The two handlers of the developer panel: test money, and a reset of part of the progress.
#include "engine/core/Int32.h"
#include "game/state/GameController.h"

namespace hf {

void GameController::TestbameButton() {
    AddWrapped(Money, 5000);
}

void GameController::ResetPrefab() {
    MoneySound = 0;
    HoneySound = 0;
    BeeSpeed = 1;
    BeeDelivery = 1;
    targetExp = 100;
    Wallpaper = 1;
    LevelBelt = 1;
    LevelPump = 1;
    LevelGear = 1;
    LevelTank = 1;
    HoneyTank = 100;
    CheckLevel = 1;
    StaffResearchSlot.fill(0);
    StaffNumber = 0;
    ProductUsed = 10;
    ProductPrice = 10;
    Money = 0;
    Level = 1;
    BeeLevel = 1;
    ProductLevel = 1;
    Research = 0;
    ResearchSpeed = 1;
    MachineSpeed = 1;
    StaffInt = 1;
}

}  // namespace hf
