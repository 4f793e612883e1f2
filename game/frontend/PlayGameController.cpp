/*
 * Describes the component's label and operations to the scene system, signs in on start, and
 * forwards achievement and leaderboard requests to the running world's client. Sign-in needs the
 * instance because its answer is written to the label; the other operations are static and look
 * the world up on each call, so they do nothing when none runs.
 */
#include "game/frontend/PlayGameController.h"

#include "engine/scene/Codecs.h"
#include "engine/world/World.h"
#include "game/frontend/GPGSIds.h"

namespace hf {
namespace {

constexpr Color kFailureColor{255, 0, 0, 255};

// The running world's client; nullptr when no world runs (nothing to tell).
GameServicesClient* Client() {
    World* w = World::Active();
    return w ? &w->Games() : nullptr;
}

}  // namespace

HF_DESCRIBE(PlayGameController, b) {
    HF_FIELD(b, mainText);
    HF_OP(b, AuthenticateUser);
    HF_STATIC_OP(b, UnlockAchievement);
    HF_STATIC_OP(b, IncrementAchievement);
    HF_STATIC_OP(b, ShowAchievementsUI);
    HF_STATIC_OP(b, PostToLeaderboard);
    HF_STATIC_OP(b, ShowLeaderboardUI);
}

void PlayGameController::Start() {
    // The ids take the world's settings before sign-in is asked for; PostToLeaderboard and
    // ShowLeaderboardUI read their board id from the same class.
    GPGSIds::Load(world().settings);
    AuthenticateUser();
}

void PlayGameController::AuthenticateUser() {
    // The client is built with every option at its default and is the game's only platform.
    Handle<PlayGameController> self(this);
    // The callback holds a handle instead of the bare pointer: once the component is gone, Get()
    // gives null and the answer is dropped without a log line.
    world().Games().Authenticate([self](bool success) {
        PlayGameController* c = self.Get();
        if (!c) return;  // the scene went before the client answered
        Log& log = c->world().log;
        if (success) {
            log.Info("log in to google play game service");
            if (Text* t = c->mainText.Get()) t->text = "[Logged In]";
            return;
        }
        log.Error("unable to sing in to google play game service");
        // The failure is logged even when no label is bound. Only this branch sets a colour;
        // success leaves it as it is.
        if (Text* t = c->mainText.Get()) {
            t->text = "[Can't login to google play game service]";
            t->color = kFailureColor;
        }
    });
}

void PlayGameController::UnlockAchievement(const std::string& id) {
    // An unlock is a progress report with a fixed 100.0; the empty callback drops the result.
    if (GameServicesClient* c = Client()) c->ReportProgress(id, 100.0, [](bool) {});
}

void PlayGameController::IncrementAchievement(const std::string& id, int stepsToIncrement) {
    // The step count goes on as given, with no range check here; the level milestones pass 100.
    if (GameServicesClient* c = Client()) c->IncrementAchievement(id, stepsToIncrement, [](bool) {});
}

void PlayGameController::ShowAchievementsUI() {
    if (GameServicesClient* c = Client()) c->ShowAchievementsUI();
}

void PlayGameController::PostToLeaderboard(int32_t newScore) {
    World* w = World::Active();
    if (!w) return;
    const int64_t score = newScore;  // widened, sign kept
    w->Games().ReportScore(GPGSIds::leaderboard_leaderboards, score, [w](bool success) {
        if (success)
            w->log.Info("posted new score to leaderboard");
        else
            w->log.Error("unable to post new score to leaderboard");
    });
}

void PlayGameController::ShowLeaderboardUI() {
    if (GameServicesClient* c = Client()) c->ShowLeaderboardUI(GPGSIds::leaderboard_leaderboards);
}

}  // namespace hf
