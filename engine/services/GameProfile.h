#pragma once
// The local player's game-services profile: achievement progress with the time of unlocking,
// and per leaderboard the best score and the recent posts. It lives in the store's file in
// tables of its own, written in the frame's transaction (engine/prefs/StoreTables.h):
//
//   services_achievements(id TEXT PRIMARY KEY, steps INTEGER, unlocked_at INTEGER)
//   services_best_scores(leaderboard TEXT PRIMARY KEY, score INTEGER, posted_at INTEGER)
//   services_score_posts(leaderboard TEXT, score INTEGER, posted_at INTEGER)   newest kept
//
// Identifiers reach SQLite only as bound values of prepared statements.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/prefs/StoreTables.h"
#include "engine/services/GameServices.h"

namespace hf {

class Prefs;

class GameProfile final : public StoreTables {
public:
    static constexpr size_t kRecentPosts = 10;  // posts kept per leaderboard

    // Opens the profile in `prefs`' file (creating its tables) and attaches it to the store.
    // A store without a file keeps the profile in memory; a store that cannot be written, or
    // tables that cannot be read, leave the profile in memory with Problem() saying why.
    explicit GameProfile(Prefs& prefs);
    ~GameProfile() override;
    GameProfile(const GameProfile&) = delete;
    GameProfile& operator=(const GameProfile&) = delete;

    bool Opened() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Adds steps (at most the total); the first time the total is reached, `now` is the unlock time.
    void AddSteps(const std::string& id, int steps, int64_t now);
    void Post(const std::string& leaderboard, int64_t score, int64_t now);
    AchievementProgress Achievement(const std::string& id) const;
    LeaderboardStanding Leaderboard(const std::string& leaderboard) const;

    // Reads the tables again, dropping the changes not yet written: the store's profile was
    // replaced (an import), and the copy in memory belongs to the progress that was there before.
    void Reload();

    // StoreTables
    bool HasChanges() const override { return !changedAchievements_.empty() || !newPosts_.empty(); }
    void WriteChanges(sqlite3* db) override;
    void ChangesWritten() override;

private:
    void Load(sqlite3* db);

    Prefs& prefs_;
    bool attached_ = false;
    std::string problem_;
    std::map<std::string, AchievementProgress, std::less<>> achievements_;
    std::map<std::string, LeaderboardStanding, std::less<>> boards_;
    std::set<std::string> changedAchievements_;
    std::vector<std::pair<std::string, ScorePost>> newPosts_;  // in order of posting
};

}  // namespace hf
