#include "game/frontend/PlayGameControllerStandIn.h"

#include "engine/core/Log.h"

namespace hf {

// Signed out: the score post is handed on and fails, which only shows as its error line.
void PlayGameController::PostToLeaderboard(int32_t newScore) {
    (void)newScore;
    if (log) log->Error("unable to post new score to leaderboard");
}

// Signed out, the platform has no leaderboard screen to open.
void PlayGameController::ShowLeaderboardUI() {}

}  // namespace hf
