#pragma once
// The game-services client: sign-in of the local player, incremental achievements, one
// leaderboard of scores and the service's two screens. The game talks to this interface only,
// so a networked client can stand where the local one (LocalGameServices.h) stands today.
//
// Completions may run before the call returns or later, on the main thread, when the client
// hears back; callers rely on nothing but the success flag.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hf {

struct AchievementProgress {
    int steps = 0;
    int totalSteps = 100;
    int64_t unlockedAt = 0;  // seconds since 1970 (UTC); 0 while locked
    bool Unlocked() const { return unlockedAt != 0; }
};

struct ScorePost {
    int64_t score = 0;
    int64_t postedAt = 0;  // seconds since 1970 (UTC)
};

struct LeaderboardStanding {
    std::optional<ScorePost> best;
    std::vector<ScorePost> recent;  // newest first
};

// Where a client whose screens are drawn by the game itself shows them. A client with screens
// of its own platform ignores the host.
class ServicesScreenHost {
public:
    virtual ~ServicesScreenHost() = default;
    virtual void ShowAchievementsScreen() = 0;
    virtual void ShowLeaderboardScreen(const std::string& leaderboard) = 0;
};

class GameServicesClient {
public:
    using Completion = std::function<void(bool success)>;
    virtual ~GameServicesClient() = default;

    virtual void Authenticate(Completion done) = 0;
    virtual bool Authenticated() const = 0;
    // Progress in per cent of the achievement's steps; 100 unlocks it.
    virtual void ReportProgress(const std::string& achievement, double percent, Completion done) = 0;
    virtual void IncrementAchievement(const std::string& achievement, int steps, Completion done) = 0;
    virtual void ReportScore(const std::string& leaderboard, int64_t score, Completion done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboard) = 0;

    // What the screens show.
    virtual AchievementProgress Achievement(const std::string& achievement) const = 0;
    virtual LeaderboardStanding Leaderboard(const std::string& leaderboard) const = 0;

    // nullptr: no host (the screens are not shown).
    virtual void SetScreenHost(ServicesScreenHost* host) = 0;

    // The saved progress was replaced under the running game (an import): a client that keeps
    // a copy of the profile reads it again and forgets what it had not written yet.
    virtual void ProgressReplaced() {}
};

// An identifier of an achievement or a leaderboard: UTF-8 text, not empty, at most 128 bytes,
// no control characters. False with `why` saying what is wrong.
inline constexpr size_t kMaxServiceIdLength = 128;
bool CheckServiceId(std::string_view id, std::string& why);

// "2026-12-24", the UTC day of a time in seconds since 1970.
std::string ServiceDate(int64_t secondsSince1970);

}  // namespace hf
