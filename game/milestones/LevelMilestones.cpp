#include "game/milestones/LevelMilestones.h"

#include <array>

#include "engine/core/Int32.h"
#include "engine/scene/Codecs.h"
#include "game/feedback/Sounds.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/PlayGameController.h"
#include "game/state/Looks.h"
#include "game/state/SharedState.h"

namespace hf {
namespace {

constexpr int kAchievementSteps = 100;

// The milestone of a level 10, 20 ... 90, or kLevelMilestones.size() for any other level.
size_t MilestoneIndex(int32_t level) {
    for (size_t i = 0; i < kLevelMilestones.size(); ++i)
        if (kLevelMilestones[i].number == level) return i;
    return kLevelMilestones.size();
}

}  // namespace

void MilestonesPart::Describe(PartBuilder<MilestonesPart>& b) {
    HF_NUMBERED(b, getLv, kLevelMilestones);
    HF_FIELD(b, getLv99);
    HF_FIELD(b, CheckLevel);
    HF_FIELD(b, PopupLevelup);
    HF_FIELD(b, PopupClearStepOne);
    HF_FIELD(b, PopupClearGame);
    HF_OP(b, CheckLevelup);
    HF_OP(b, CloseLevelup);
}

void MilestonesPart::CheckLevelup() {
    const int32_t level = SharedState::Level;
    // The reward panels open only at the levels of the first three branches; from any of them
    // the next other level closes whatever is open.
    if (const size_t k = MilestoneIndex(level); k < kLevelMilestones.size()) {
        if (getLv[k] == 1)
            SoundLvup::PauseSoundLvup();  // the sound of the grant stops one frame later
        else if (CheckLevel == 1)
            GrantMilestone(k);
    } else if (level == kFirstClearLevel) {
        if (getLv99 == 1)
            SoundClearFirstStep::PauseSoundClear();
        else if (CheckLevel == 1)
            GrantFirstClear();
    } else if (level >= kGameClearLevel) {
        ShowGameClear();
    } else {
        CheckLevel = 1;
        // A reward panel still open closes on the next level: once, not in every frame of it.
        if (levelupsClosedAt_.Changed(level)) ShowOnlyLevelup(kLevelupPanels);
        return;
    }
    levelupsClosedAt_.Forget();
}

void MilestonesPart::GrantMilestone(size_t index) {
    const MilestoneRow& row = kLevelMilestones[index];
    ShowOnlyLevelup(index);
    AddWrapped(SharedState::Money, row.money);
    // The reward is the game's: a failed platform call takes none of it back.
    PlayGameController::IncrementAchievement(GPGSIds::AchievementOfLevel(row.number), kAchievementSteps);
    SoundLvup::PlaySoundLvup();
    getLv[index] = 1;
    CheckLevel = 0;
}

void MilestonesPart::GrantFirstClear() {
    ShowOnlyLevelup(kLevelupPanels - 1);
    SetShown(PopupClearStepOne, true);
    SoundClearFirstStep::PlaySoundClear();
    HideWorkingPanels();
    PlayGameController::IncrementAchievement(GPGSIds::AchievementOfLevel(kFirstClearLevel),
                                             kAchievementSteps);
    getLv99 = 1;
    OfferDevilMode();
    CheckLevel = 0;
}

void MilestonesPart::ShowGameClear() {
    // The panel is shown in every frame, but the clear sound starts only when the panel was
    // hidden just before: restarting it every frame would buzz for the rest of the game.
    const GameObject* panel = PopupClearGame.Get();
    const bool alreadyShown = panel && panel->ActiveSelf();
    SetShown(PopupClearGame, true);
    if (!alreadyShown) SoundClearFirstStep::PlaySoundClear();
}

void MilestonesPart::CloseLevelup() {
    ShowOnlyLevelup(kLevelupPanels);
    SetShown(PopupClearStepOne, false);
}

void MilestonesPart::ShowOnlyLevelup(size_t shown) {
    for (size_t i = 0; i < PopupLevelup.size(); ++i) SetShown(PopupLevelup[i], i == shown);
}

}  // namespace hf
