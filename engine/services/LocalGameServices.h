#pragma once
// The game-services client of a local player: the profile in the store's file (GameProfile.h),
// the screens drawn by the game through its ServicesScreenHost. Completions run before the
// call returns.
//
// Sign-in succeeds whenever the profile is open and fails only when it cannot be opened.
// Increments and score posts are recorded whether or not sign-in has run, so a milestone
// reached before signing in is never lost; signing in again never resets the profile. A call
// succeeds when its record will reach the file; with a profile that could not be opened, it is
// kept for this run only and fails. A call naming an identifier that CheckServiceId refuses
// fails and records nothing.
#include <cstdint>
#include <functional>

#include "engine/services/GameProfile.h"
#include "engine/services/GameServices.h"

namespace hf {

class Log;

class LocalGameServices final : public GameServicesClient {
public:
    using WallClock = std::function<int64_t()>;  // seconds since 1970 (UTC)

    LocalGameServices(Prefs& prefs, Log& log, WallClock now = {});

    void Authenticate(Completion done) override;
    bool Authenticated() const override { return signedIn_; }
    void ReportProgress(const std::string& achievement, double percent, Completion done) override;
    void IncrementAchievement(const std::string& achievement, int steps, Completion done) override;
    void ReportScore(const std::string& leaderboard, int64_t score, Completion done) override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI(const std::string& leaderboard) override;
    AchievementProgress Achievement(const std::string& achievement) const override;
    LeaderboardStanding Leaderboard(const std::string& leaderboard) const override;
    void SetScreenHost(ServicesScreenHost* host) override { host_ = host; }
    void ProgressReplaced() override { profile_.Reload(); }

private:
    void Finish(const Completion& done, bool success) const;
    bool Acceptable(const std::string& id, const Completion& done) const;

    GameProfile profile_;
    Log& log_;
    WallClock now_;
    bool signedIn_ = false;
    bool problemLogged_ = false;
    ServicesScreenHost* host_ = nullptr;
};

}  // namespace hf
