/*
 * Keeps achievement progress and leaderboard scores in memory, backed by three SQLite tables in
 * the connection that Prefs provides. The constructor creates and loads the tables, then attaches
 * the profile to Prefs. AddSteps and Post change the maps at once and note what is unsaved;
 * WriteChanges stores those notes and ChangesWritten forgets them. Without a connection, or after
 * a failed load, the profile is not attached and lives in memory alone.
 */
#include "engine/services/GameProfile.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/prefs/Sql.h"

namespace hf {
namespace {

using store::Prepare;
using store::Run;
using store::Statement;

// Best scores have a table of their own because score posts are trimmed to the newest few, which
// could drop the best one.
constexpr const char* kCreateTables[] = {
    "CREATE TABLE IF NOT EXISTS services_achievements("
    "id TEXT PRIMARY KEY NOT NULL, steps INTEGER NOT NULL, unlocked_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS services_best_scores("
    "leaderboard TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL, posted_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS services_score_posts("
    "leaderboard TEXT NOT NULL, score INTEGER NOT NULL, posted_at INTEGER NOT NULL)",
};

// SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Every row of `s` through `row`, then resets it.
template <class F>
void EachRow(sqlite3* db, sqlite3_stmt* s, F row) {
    int rc = 0;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) row(s);
    // Reset before the result is checked, so the statement is released after a failed read too; rc
    // still holds the step's own result.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) store::Fail(db, rc);
}

}  // namespace

GameProfile::GameProfile(Prefs& prefs) : prefs_(prefs) {
    sqlite3* db = prefs.Connection();
    if (!db) {
        if (!prefs.CanSave()) problem_ = "the store cannot be written";
        return;  // a store in memory: so is the profile
    }
    try {
        for (const char* sql : kCreateTables) store::Execute(db, sql);
        Load(db);
    } catch (const store::SqlError& e) {
        problem_ = store::PlainReason(e) + ": " + e.what();
        // A load may fail halfway; what it had read is dropped rather than shown as the whole
        // profile.
        achievements_.clear();
        boards_.clear();
        return;
    }
    // Attached only once the load has succeeded, so tables that could not be read are not written
    // over from an empty profile.
    prefs.Attach(*this);
    attached_ = true;
}

GameProfile::~GameProfile() {
    // What the last frame recorded went with its commit, or with the quit's; a run that ends
    // without either keeps no more of the profile than of the keys.
    if (attached_) prefs_.Detach(*this);
}

// Adds to the maps without clearing them, so callers start with empty ones; otherwise old posts
// would take up places in the recent lists. SQL errors are left to the caller.
void GameProfile::Load(sqlite3* db) {
    const Statement a = Prepare(db, "SELECT id, steps, unlocked_at FROM services_achievements");
    EachRow(db, a.get(), [this](sqlite3_stmt* s) {
        AchievementProgress& p = achievements_[store::ColumnText(s, 0)];
        // A stored count outside the range from 0 to the goal is pulled back into it.
        p.steps = std::clamp(sqlite3_column_int(s, 1), 0, p.totalSteps);
        p.unlockedAt = sqlite3_column_int64(s, 2);
    });
    const Statement b = Prepare(db, "SELECT leaderboard, score, posted_at FROM services_best_scores");
    EachRow(db, b.get(), [this](sqlite3_stmt* s) {
        boards_[store::ColumnText(s, 0)].best =
            ScorePost{sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)};
    });
    const Statement r = Prepare(db,
                                "SELECT leaderboard, score, posted_at FROM services_score_posts "
                                "ORDER BY posted_at DESC, rowid DESC");
    // Rows of all boards arrive newest first, so the first kRecentPosts seen for a board are its
    // newest and the rest are passed over. Posts of the same second are ordered by rowid, the
    // later insert first.
    EachRow(db, r.get(), [this](sqlite3_stmt* s) {
        std::vector<ScorePost>& recent = boards_[store::ColumnText(s, 0)].recent;
        if (recent.size() < kRecentPosts)
            recent.push_back({sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)});
    });
}

// Returns to what the store holds, dropping unsaved changes. The change notes must go together
// with the maps, since WriteChanges looks up each noted id with at(), which throws for a missing
// one. A profile that is not attached ends up empty.
void GameProfile::Reload() {
    achievements_.clear();
    boards_.clear();
    changedAchievements_.clear();
    newPosts_.clear();
    sqlite3* db = attached_ ? prefs_.Connection() : nullptr;
    if (!db) return;
    try {
        Load(db);
    } catch (const store::SqlError& e) {
        problem_ = store::PlainReason(e) + ": " + e.what();
        achievements_.clear();
        boards_.clear();
    }
}

// Negative steps count as 0, so progress never falls. With a goal of 10, 8 steps plus 5 make 13,
// held at 10, and the achievement unlocks.
void GameProfile::AddSteps(const std::string& id, int steps, int64_t now) {
    AchievementProgress& p = achievements_[id];
    const int before = p.steps;
    // Summed wide, then held at the goal: a huge increment completes it rather than wrapping.
    const int64_t sum = int64_t{p.steps} + std::max(steps, 0);
    p.steps = static_cast<int>(std::clamp<int64_t>(sum, 0, p.totalSteps));
    // The first unlock time stays, as later calls find it unlocked. A clock at 0 or below is
    // recorded as 1.
    if (p.steps >= p.totalSteps && !p.Unlocked()) p.unlockedAt = std::max<int64_t>(now, 1);
    // Further steps at the goal leave the count as it was and cause no write.
    if (p.steps != before) changedAchievements_.insert(id);
}

void GameProfile::Post(const std::string& leaderboard, int64_t score, int64_t now) {
    LeaderboardStanding& board = boards_[leaderboard];
    const ScorePost post{score, now};
    // Only a higher score replaces the best; an equal one leaves the earlier post and its time.
    if (!board.best || score > board.best->score) board.best = post;
    board.recent.insert(board.recent.begin(), post);
    if (board.recent.size() > kRecentPosts) board.recent.resize(kRecentPosts);
    // Each post is queued, even one that later drops out of the recent list before a write.
    newPosts_.emplace_back(leaderboard, post);
}

// Looks up with find, so asking about an unknown id gives default progress and adds no entry.
AchievementProgress GameProfile::Achievement(const std::string& id) const {
    const auto it = achievements_.find(id);
    return it == achievements_.end() ? AchievementProgress{} : it->second;
}

LeaderboardStanding GameProfile::Leaderboard(const std::string& leaderboard) const {
    const auto it = boards_.find(leaderboard);
    return it == boards_.end() ? LeaderboardStanding{} : it->second;
}

// Leaves the notes in place; ChangesWritten must follow a successful write. Achievements are
// stored as totals, so repeating them is harmless, but posts are plain inserts and would be stored
// twice.
void GameProfile::WriteChanges(sqlite3* db) {
    const Statement upsert =
        Prepare(db,
                "INSERT INTO services_achievements(id, steps, unlocked_at) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(id) DO UPDATE SET steps = excluded.steps, "
                "unlocked_at = excluded.unlocked_at");
    for (const std::string& id : changedAchievements_) {
        const AchievementProgress& p = achievements_.at(id);
        BindText(upsert.get(), 1, id);
        sqlite3_bind_int(upsert.get(), 2, p.steps);
        sqlite3_bind_int64(upsert.get(), 3, p.unlockedAt);
        Run(db, upsert.get());
    }
    if (newPosts_.empty()) return;
    const Statement insert =
        Prepare(db, "INSERT INTO services_score_posts(leaderboard, score, posted_at) VALUES(?1, ?2, ?3)");
    // Keeps the rule of Post inside the store: a lower or equal score meets the WHERE clause and
    // changes nothing.
    const Statement best = Prepare(db,
                                   "INSERT INTO services_best_scores(leaderboard, score, posted_at) "
                                   "VALUES(?1, ?2, ?3) ON CONFLICT(leaderboard) DO UPDATE SET "
                                   "score = excluded.score, posted_at = excluded.posted_at "
                                   "WHERE excluded.score > services_best_scores.score");
    // Uses the same order as Load, so the rows that survive are the ones Load would keep.
    const Statement trim = Prepare(db,
                                   "DELETE FROM services_score_posts WHERE leaderboard = ?1 AND rowid NOT IN "
                                   "(SELECT rowid FROM services_score_posts WHERE leaderboard = ?1 "
                                   "ORDER BY posted_at DESC, rowid DESC LIMIT ?2)");
    // Goes in posting order, so rowids rise with it and settle ties between posts of the same
    // second.
    for (const auto& [leaderboard, post] : newPosts_) {
        // Both statements number their parameters alike, so one set of bindings serves them.
        for (sqlite3_stmt* s : {insert.get(), best.get()}) {
            BindText(s, 1, leaderboard);
            sqlite3_bind_int64(s, 2, post.score);
            sqlite3_bind_int64(s, 3, post.postedAt);
            Run(db, s);
        }
        BindText(trim.get(), 1, leaderboard);
        sqlite3_bind_int64(trim.get(), 2, static_cast<int64_t>(kRecentPosts));
        Run(db, trim.get());
    }
}

void GameProfile::ChangesWritten() {
    changedAchievements_.clear();
    newPosts_.clear();
}

}  // namespace hf
