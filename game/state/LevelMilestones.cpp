/*
 * Registers the milestones' state and check in the controller's schema.
 */
#include "game/state/LevelMilestones.h"

#include "engine/scene/Codecs.h"
#include "game/state/GameController.h"

namespace hf {

void MilestonesPart::Describe(ControllerBuilder& b) {
    HF_NUMBERED(b, getLv, kLevelMilestones, 38);
    // Row i is saved at 38 + i, so a tenth row would collide with 47.
    HF_FIELD(b, getLv99).Saved(47);
    HF_FIELD(b, CheckLevel);
    HF_OP(b, CheckLevelup);
}

void MilestonesPart::CheckLevelup() {}

}  // namespace hf
