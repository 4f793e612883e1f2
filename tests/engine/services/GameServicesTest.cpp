// The local game-services client: the profile kept in the store's file across runs, written
// in the frame's transaction; sign-in on a fresh folder and with a profile that cannot be
// opened; what the identifiers may be.
#include <limits>
#include <vector>

#include "engine/services/GameServices.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/Settings.h"
#include "tests/engine/prefs/FaultyDisk.h"
#include "tests/engine/prefs/PrefsFixture.h"

namespace hf {
namespace {

constexpr int64_t kDay = 86400;
// Counted in days since 1970-01-01: 20812 * 86400 = 1,798,156,800 seconds.
constexpr int64_t kChristmas2026 = 20812 * kDay;  // 2026-12-25, 00:00 UTC

class GameServicesTest : public PrefsTest {
protected:
    // A run: the store and the client over it, with a clock the test moves.
    struct Run {
        // The client is built over this store and must go first. Members are destroyed in reverse
        // order, so prefs has to stay declared before games.
        std::unique_ptr<Prefs> prefs;
        std::unique_ptr<LocalGameServices> games;
    };
    Run NewRun() {
        Run r;
        r.prefs = Open();
        // The clock reads the fixture's member at each call, so moving now affects a client that
        // already exists. Returning the Run moves the pointers, not the store, and the client's
        // reference stays good.
        r.games = std::make_unique<LocalGameServices>(*r.prefs, log, [this] { return now; });
        return r;
    }
    // Expects the answer before Authenticate() returns: the callback writes to locals of this
    // function, so one that came later would find them gone.
    static bool SignIn(GameServicesClient& c) {
        bool outcome = false, called = false;
        c.Authenticate([&](bool ok) {
            outcome = ok;
            called = true;
        });
        EXPECT_TRUE(called);
        return outcome;
    }
    // Belongs to the fixture and not to a Run, so time goes on from one run to the next within a
    // test.
    int64_t now = kChristmas2026;
};

TEST_F(GameServicesTest, TheProfileOutlivesTheRunWithItsProgressBestScoreAndRecentPosts) {
    const std::string tricky = "lv10'); DROP TABLE prefs; --";  // only ever a bound value
    {
        Run r = NewRun();
        EXPECT_TRUE(SignIn(*r.games));
        std::vector<bool> outcomes;
        auto record = [&outcomes](bool ok) { outcomes.push_back(ok); };
        r.games->IncrementAchievement(tricky, 60, record);
        r.games->IncrementAchievement("lv20", 100, record);
        r.games->ReportScore("board", 500, record);
        now += kDay;
        // 60 + 60 = 120 is held at the total of 100. The goal is passed on the second day, so the
        // unlock date read back below is the 26th, while "lv20" keeps the 25th.
        r.games->IncrementAchievement(tricky, 60, record);  // past the total: unlocked today
        r.games->ReportScore("board", -7, record);          // a lower score is no new best
        // All five calls succeed, also the lower score: it is recorded as a post and merely leaves
        // the best as it was.
        EXPECT_EQ(outcomes, std::vector<bool>(5, true));
        r.prefs->SetInt("Level", 12);
        // Taken just before the commit, so transactions made while opening the store or signing in
        // do not matter.
        const uint64_t before = r.prefs->TransactionsCommitted();
        EXPECT_TRUE(r.prefs->Commit());
        EXPECT_EQ(r.prefs->TransactionsCommitted(), before + 1);  // keys and profile together
    }
    Run r = NewRun();
    EXPECT_EQ(r.prefs->GetInt("Level"), 12);
    // The second run reads the profile before it signs in, so what is checked here came from the
    // file and not from Authenticate().
    const AchievementProgress a = r.games->Achievement(tricky);
    EXPECT_EQ(a.steps, 100);
    EXPECT_EQ(ServiceDate(a.unlockedAt), "2026-12-26");
    EXPECT_EQ(ServiceDate(r.games->Achievement("lv20").unlockedAt), "2026-12-25");
    EXPECT_FALSE(r.games->Achievement("lv30").Unlocked());
    const LeaderboardStanding board = r.games->Leaderboard("board");
    ASSERT_TRUE(board.best);
    EXPECT_EQ(board.best->score, 500);
    ASSERT_EQ(board.recent.size(), 2u);
    EXPECT_EQ(board.recent[0].score, -7);  // newest first, the sign kept
    EXPECT_EQ(board.recent[1].score, 500);
    // Signing in again changes nothing of what is there.
    EXPECT_TRUE(SignIn(*r.games));
    EXPECT_EQ(r.games->Achievement(tricky).steps, 100);
}

TEST_F(GameServicesTest, OnlyTheNewestPostsAreKeptAndTheBestIsWidenedTo64Bits) {
    {
        Run r = NewRun();
        for (int i = 0; i < 15; ++i) {
            now += 60;
            r.games->ReportScore("board", 1000 + i, {});
        }
        // The clock is not moved for this post, so it shares its time with the one before. It must
        // still come out as the newest, which time alone could not decide.
        r.games->ReportScore("board", int64_t{1} << 40, {});
        r.prefs->Commit();
        EXPECT_EQ(r.games->Leaderboard("board").recent.size(), GameProfile::kRecentPosts);
    }
    Run r = NewRun();
    const LeaderboardStanding board = r.games->Leaderboard("board");
    ASSERT_EQ(board.recent.size(), GameProfile::kRecentPosts);
    EXPECT_EQ(board.recent.front().score, int64_t{1} << 40);
    // Sixteen posts were made. Those kept are the last one and 1014 down to 1006, ten in all; 1000
    // to 1005 have dropped out.
    EXPECT_EQ(board.recent.back().score, 1006);
    // 2^40 is 1,099,511,627,776, far more than 32 bits hold, so a narrowed column or variable
    // would show here.
    EXPECT_EQ(board.best->score, int64_t{1} << 40);
}

// Steps are summed wide and held at the goal: the largest increment on top of some progress
// unlocks the achievement rather than wrapping to a negative count.
TEST_F(GameServicesTest, AHugeIncrementCompletesTheAchievementInsteadOfWrapping) {
    Run r = NewRun();
    r.games->IncrementAchievement("lv10", 50, {});
    // 50 + 2147483647 = 2147483697 does not fit an int; wrapped to 32 bits it would be
    // -2147483599.
    r.games->IncrementAchievement("lv10", std::numeric_limits<int>::max(), {});
    const AchievementProgress a = r.games->Achievement("lv10");
    EXPECT_EQ(a.steps, a.totalSteps);
    EXPECT_TRUE(a.Unlocked());
}

TEST_F(GameServicesTest, AFailedCommitKeepsTheRecordsForTheNextOneWithTheKeys) {
    test::FaultyDisk disk;
    {
        Run r = NewRun();
        r.games->IncrementAchievement("lv10", 100, {});
        r.prefs->SetInt("Level", 10);
        disk.faults.full = true;
        // The failed transaction must drop neither the key nor the achievement, since nothing sets
        // them again before the next commit.
        EXPECT_FALSE(r.prefs->Commit());
        disk.faults.full = false;
        // Added after the failure, so the second commit has to carry old and new records together.
        r.games->ReportScore("board", 9, {});
        EXPECT_TRUE(r.prefs->Commit());
    }
    Run r = NewRun();
    EXPECT_EQ(r.prefs->GetInt("Level"), 10);
    EXPECT_TRUE(r.games->Achievement("lv10").Unlocked());
    EXPECT_EQ(r.games->Leaderboard("board").best->score, 9);
}

TEST_F(GameServicesTest, AStoreThatCannotBeWrittenFailsSignIn) {
    { Run r = NewRun(); }
    // The run above has already created the file; the fault starts after it, so this tests an
    // existing store that can no longer be written.
    test::FaultyDisk disk;
    // Set before NewRun(), because the store must already be opened under the fault.
    disk.faults.readOnlyFiles = true;
    Run r = NewRun();
    EXPECT_FALSE(SignIn(*r.games));
    EXPECT_LOGGED(log, "The game-services profile cannot be opened (the store cannot be written)");
}

TEST_F(GameServicesTest, CallsBeforeSignInAreRecorded) {
    Run r = NewRun();
    EXPECT_FALSE(r.games->Authenticated());
    r.games->IncrementAchievement("lv10", 100, {});
    // Progress is given as a percentage here, not in steps: 100.0 unlocks the achievement.
    r.games->ReportProgress("lv99", 100.0, {});
    r.games->ReportScore("board", 3, {});
    EXPECT_TRUE(r.games->Achievement("lv10").Unlocked());
    EXPECT_TRUE(r.games->Achievement("lv99").Unlocked());
    EXPECT_EQ(r.games->Leaderboard("board").best->score, 3);
}

TEST_F(GameServicesTest, AProfileThatCannotBeOpenedFailsSignInAndKeepsTheRunsCalls) {
    {
        Run r = NewRun();  // a good store, then a profile table of another shape
        r.prefs->SetInt("Money", 77);
        r.prefs->Commit();
    }
    {
        // The first run has ended, so its store is closed and cannot get in the way of the change
        // to the tables.
        auto raw = RawConnection(file);
        Sql(raw.get(), "DROP TABLE services_achievements");
        // The table exists under the expected name but with other columns, which spoils the
        // profile while the keys stay readable.
        Sql(raw.get(), "CREATE TABLE services_achievements(name TEXT)");
    }
    Run r = NewRun();
    EXPECT_EQ(r.prefs->GetInt("Money"), 77);  // the progress is untouched
    EXPECT_FALSE(SignIn(*r.games));
    EXPECT_LOGGED(log, "The game-services profile cannot be opened (");
    // Starts as true, so the false expected below can only come from the callback.
    bool outcome = true;
    r.games->IncrementAchievement("lv10", 100, [&outcome](bool ok) { outcome = ok; });
    EXPECT_FALSE(outcome);  // kept for this run, not saved
    EXPECT_EQ(r.games->Achievement("lv10").steps, 100);
    r.prefs->SetInt("Money", 78);
    EXPECT_TRUE(r.prefs->Commit());  // the keys still save
}

TEST_F(GameServicesTest, CallsWithAnIdentifierNoServiceCouldHoldFailAndRecordNothing) {
    Run r = NewRun();
    // One identifier for each rule: empty, one character too long, and a line break inside.
    for (const std::string& bad :
         {std::string(), std::string(kMaxServiceIdLength + 1, 'x'), std::string("a\nb")}) {
        std::vector<bool> outcomes;
        auto record = [&outcomes](bool ok) { outcomes.push_back(ok); };
        r.games->IncrementAchievement(bad, 100, record);
        r.games->ReportProgress(bad, 100, record);
        r.games->ReportScore(bad, 1, record);
        // Prints the length, as the identifiers themselves are empty, very long or broken over two
        // lines.
        EXPECT_EQ(outcomes, std::vector<bool>(3, false)) << bad.size();
        EXPECT_FALSE(r.games->Achievement(bad).Unlocked());
        EXPECT_FALSE(r.games->Leaderboard(bad).best);
    }
    // A refused call must not leave a pending change either, or the commit below would open a
    // transaction for nothing.
    EXPECT_EQ(r.prefs->PendingChanges(), 0u);
    const uint64_t before = r.prefs->TransactionsCommitted();
    r.prefs->Commit();
    EXPECT_EQ(r.prefs->TransactionsCommitted(), before);  // nothing to write
}

TEST_F(GameServicesTest, AStoreInMemorySignsInWithAProfileInMemory) {
    auto prefs = Prefs::InMemory(log);
    // No clock is passed, so the client uses its default. It is declared after the store it refers
    // to and is destroyed before it.
    LocalGameServices games(*prefs, log);
    EXPECT_TRUE(SignIn(games));
    games.IncrementAchievement("lv10", 40, {});
    EXPECT_EQ(games.Achievement("lv10").steps, 40);
}

TEST_F(GameServicesTest, TheScreensGoToTheHostWhileThereIsOne) {
    // Notes the screens asked for in order. It is declared before the run, so it outlives the
    // client that holds a pointer to it.
    struct Host : ServicesScreenHost {
        std::vector<std::string> shown;
        void ShowAchievementsScreen() override { shown.push_back("achievements"); }
        void ShowLeaderboardScreen(const std::string& id) override { shown.push_back("leaderboard " + id); }
    } host;
    Run r = NewRun();
    r.games->ShowAchievementsUI();  // no host yet: nothing to show it on
    r.games->SetScreenHost(&host);
    r.games->ShowAchievementsUI();
    r.games->ShowLeaderboardUI("board");
    r.games->SetScreenHost(nullptr);
    r.games->ShowLeaderboardUI("board");
    // Four calls were made but two arrived: the first came before the host was set, the last after
    // it was taken away.
    EXPECT_EQ(host.shown, (std::vector<std::string>{"achievements", "leaderboard board"}));
}

TEST(ServiceIds, EmptyOverlongControlCharactersAndBrokenUtf8AreRefused) {
    // The embedded null needs the explicit length 3, since a string built from a plain literal
    // would stop in front of it and pass as "lv".
    const struct {
        std::string id;
        const char* why;  // empty: accepted
    } cases[] = {
        {"CgkI9b7x1ZAUEAIQAQ", ""},
        {std::string(kMaxServiceIdLength, 'a'), ""},
        {"", "must not be empty"},
        {std::string(kMaxServiceIdLength + 1, 'a'), "must be at most 128 characters, not 129"},
        {"lv10\n", "must not hold control characters"},
        {std::string("lv\0", 3), "must not hold control characters"},
        {"lv\x7f", "must not hold control characters"},
        {"Bienenstock-\xc3\xa9t\xc3\xa9-\xf0\x9f\x90\x9d", ""},  // accents and a bee
        {"lv\xff", "must be UTF-8 text"},                        // a byte no UTF-8 has
        {"lv\xc3", "must be UTF-8 text"},                        // cut short
        {"lv\x80", "must be UTF-8 text"},                        // a stray continuation
        {"lv\xc0\xaf", "must be UTF-8 text"},                    // an overlong '/'
        {"lv\xed\xa0\x80", "must be UTF-8 text"},                // a surrogate
        {"lv\xf4\x90\x80\x80", "must be UTF-8 text"},            // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        std::string why;
        // An empty reason marks an accepted identifier, so *c.why == 0 is the expected result. The
        // next check also requires that acceptance leaves the reason empty.
        EXPECT_EQ(CheckServiceId(c.id, why), *c.why == 0) << c.id.size();
        EXPECT_EQ(why, c.why);
    }
}

TEST(ServiceIds, ASettingWithACheckRefusesAValueNamingTheSetting) {
    SettingsTable table;
    // Static, because the table receives a span over this row and not a temporary; the row has to
    // outlast both the table and the settings.
    static constexpr SettingRow kRow{
        "GPGSIds.probe",
        SettingKind::Text,
        "probe",
        0,
        0,
        "an identifier",
        [](std::string_view text, std::string& why) { return CheckServiceId(text, why); }};
    // The row is added before the settings are built over the table.
    table.Add(std::span(&kRow, 1));
    Settings settings(table);
    const Settings::Outcome o = settings.Set("GPGSIds.probe", "");
    EXPECT_EQ(o.status, Settings::Status::Refused);
    // The check supplies "must not be empty" and the settings put the name in front, so a check's
    // reason has to read on from there.
    EXPECT_EQ(o.message, "setting 'GPGSIds.probe' must not be empty");
    // A refused value leaves the row's default in force.
    EXPECT_EQ(settings.GetString(kRow), "probe");
    EXPECT_EQ(settings.Set("GPGSIds.probe", "CgkI").status, Settings::Status::Ok);
    EXPECT_EQ(settings.GetString(kRow), "CgkI");
}

}  // namespace
}  // namespace hf
