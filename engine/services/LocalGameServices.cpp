/*
 * Answers the game-services calls from a GameProfile on this machine. A report passes the
 * identifier check, is recorded in the profile and then completes, with success telling whether
 * the profile opened properly. Recording does not look at the sign-in flag, which only
 * Authenticate sets.
 */
#include "engine/services/LocalGameServices.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Log.h"

namespace hf {

LocalGameServices::LocalGameServices(Prefs& prefs, Log& log, WallClock now)
    : profile_(prefs), log_(log), now_(std::move(now)) {
    // A caller may pass its own clock; without one the system's is used, in whole seconds.
    if (!now_)
        now_ = [] {
            using namespace std::chrono;
            return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
        };
}

void LocalGameServices::Finish(const Completion& done, bool success) const {
    if (done) done(success);
}

// An identifier the service could never have registered is refused, not kept in the profile.
bool LocalGameServices::Acceptable(const std::string& id, const Completion& done) const {
    std::string why;
    if (CheckServiceId(id, why)) return true;
    // The completion has run once this returns false, so the caller must only return and not
    // finish again.
    Finish(done, false);
    return false;
}

void LocalGameServices::Authenticate(Completion done) {
    signedIn_ = profile_.Opened();
    if (!signedIn_ && !problemLogged_) {
        // Once a run: the reason stays the same, and the game logs its own line each time.
        log_.Error("The game-services profile cannot be opened (" + profile_.Problem() + ")");
        problemLogged_ = true;
    }
    Finish(done, signedIn_);
}

void LocalGameServices::ReportProgress(const std::string& achievement, double percent, Completion done) {
    if (!Acceptable(achievement, done)) return;
    const AchievementProgress now = profile_.Achievement(achievement);
    // NaN and infinities count as 0 per cent, which records nothing; clamping alone would let NaN
    // through to the integer cast.
    const double wanted = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    // Rounded up to whole steps: 33.4 per cent of 100 steps is 34.
    const int target = static_cast<int>(std::ceil(wanted * now.totalSteps / 100.0));
    // The percentage is a level, not an increment. With 60 steps recorded, a report of 75 adds 15,
    // and one of 40 adds nothing but still completes.
    if (target > now.steps) profile_.AddSteps(achievement, target - now.steps, now_());
    Finish(done, profile_.Opened());
}

void LocalGameServices::IncrementAchievement(const std::string& achievement, int steps, Completion done) {
    if (!Acceptable(achievement, done)) return;
    profile_.AddSteps(achievement, steps, now_());
    Finish(done, profile_.Opened());
}

void LocalGameServices::ReportScore(const std::string& leaderboard, int64_t score, Completion done) {
    if (!Acceptable(leaderboard, done)) return;
    profile_.Post(leaderboard, score, now_());
    Finish(done, profile_.Opened());
}

void LocalGameServices::ShowAchievementsUI() {
    if (host_) host_->ShowAchievementsScreen();
}

void LocalGameServices::ShowLeaderboardUI(const std::string& leaderboard) {
    if (host_) host_->ShowLeaderboardScreen(leaderboard);
}

AchievementProgress LocalGameServices::Achievement(const std::string& achievement) const {
    return profile_.Achievement(achievement);
}

LeaderboardStanding LocalGameServices::Leaderboard(const std::string& leaderboard) const {
    return profile_.Leaderboard(leaderboard);
}

}  // namespace hf
