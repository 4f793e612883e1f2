// The game-services wrapper: the sign-in label and its log lines, a score post with its sign,
// the milestones' achievements under the identifiers the settings give, and the refusal of
// identifiers that could not be registered anywhere.
#include <sqlite3.h>

#include "engine/prefs/Prefs.h"
#include "game/frontend/GPGSIds.h"
#include "game/frontend/PlayGameController.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

// Opening the Main scene makes the controller sign in, and the tests read the result from its
// label, the log and the world's games client. Score posts and achievement steps are then followed
// into that client. The client's profile shares the preferences' database file, which is how one
// test makes sign-in fail while the progress survives. The last test needs no scene and checks the
// identifiers as settings.
class PlayGameControllerTest : public StateTest {
protected:
    PlayGameController& OpenMenu() {
        NewRun().LoadSceneNow("Main");
        world().clock.SetFixedFrameTime(0.25f);
        Frames(1);
        PlayGameController* c = world().FindFirst<PlayGameController>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    // Matches the whole line and its error flag together, so the right words logged at the wrong
    // severity do not count.
    bool Logged(std::string_view text, bool error) {
        for (const Log::Line& line : world().log.Lines())
            if (line.text == text && line.error == error) return true;
        return false;
    }
};

TEST_F(PlayGameControllerTest, SignInOnAFreshFolderSaysLoggedInInTheScenesColour) {
    PlayGameController& c = OpenMenu();
    // Success leaves the label in the colour the scene gave it, 78, 46, 18 and opaque; only the
    // failure below turns it red.
    const Color sceneColour{0x4E, 0x2E, 0x12, 0xFF};
    EXPECT_EQ(c.mainText->text, "[Logged In]");
    EXPECT_EQ(c.mainText->color, sceneColour);
    EXPECT_TRUE(Logged("log in to google play game service", false));
    EXPECT_TRUE(world().Games().Authenticated());
}

TEST_F(PlayGameControllerTest, AProfileThatCannotBeOpenedShowsTheFailureInRed) {
    NewRun();
    prefs().SetInt("Money", 5);
    // The commit puts Money on disk, in the file that is opened directly below.
    prefs().Commit();
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(prefs().File().string().c_str(), &raw), SQLITE_OK);
        // Another program's table where the profile's should be.
        ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE services_score_posts; CREATE TABLE services_score_posts(x);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the next run opens the same file, so this connection cannot hold a lock on
        // it.
        sqlite3_close(raw);
    }
    // The run has to end here so that the next one opens the profile afresh and meets the changed
    // table.
    EndRun();
    PlayGameController& c = OpenMenu();
    EXPECT_EQ(c.mainText->text, "[Can't login to google play game service]");
    EXPECT_EQ(c.mainText->color, (Color{255, 0, 0, 255}));
    EXPECT_TRUE(Logged("unable to sing in to google play game service", true));
    EXPECT_EQ(prefs().GetInt("Money"), 5);  // the progress is not touched

    // A score post is still handed to the client; it is not saved, and says so.
    PlayGameController::PostToLeaderboard(7);
    EXPECT_TRUE(Logged("unable to post new score to leaderboard", true));
    EXPECT_EQ(world().Games().Leaderboard(GPGSIds::leaderboard_leaderboards).best->score, 7);
}

TEST_F(PlayGameControllerTest, AScorePostKeepsItsSignAndIsLogged) {
    OpenMenu();
    // The client keeps 64-bit scores, so a negative one has to be widened with its sign: -5 passed
    // through an unsigned 32-bit value would arrive as 4294967291. The newest post is at the front
    // of recent, so each pass checks its own score.
    for (const int32_t score : {INT32_MIN, -5, 0, INT32_MAX}) {
        PlayGameController::PostToLeaderboard(score);
        EXPECT_EQ(world().Games().Leaderboard(GPGSIds::leaderboard_leaderboards).recent.front().score,
                  int64_t{score});
    }
    EXPECT_TRUE(Logged("posted new score to leaderboard", false));
}

TEST_F(PlayGameControllerTest, MilestonesIncrementTheAchievementsTheSettingsName) {
    // Two identifiers are replaced by settings and the others keep their defaults, so steps have
    // to be counted under CgkI-ten and none under achievement_lv10.
    OpenFactory({"GPGSIds.achievement_lv10=CgkI-ten", "GPGSIds.achievement_lv99=CgkI-clear"});
    world().clock.SetFixedFrameTime(0.25f);
    EXPECT_EQ(GPGSIds::achievement_lv10, "CgkI-ten");
    EXPECT_EQ(GPGSIds::achievement_lv20, "achievement_lv20");  // the placeholder default
    // Each level gets a frame of its own, as the controller sees only the value that stands when a
    // frame runs; going straight to 99 would pass over the first milestone.
    for (const int32_t level : {10, 11, 99}) {                 // 11 opens the next milestone
        SharedState::Level = level;
        Frames(1);
    }
    EXPECT_EQ(world().Games().Achievement("CgkI-ten").steps, 100);
    EXPECT_EQ(world().Games().Achievement("CgkI-clear").steps, 100);
    EXPECT_EQ(world().Games().Achievement("achievement_lv10").steps, 0);
}

TEST(GPGSIdsSettings, EveryIdentifierIsASettingThatRefusesABadValue) {
    const struct {
        const char* value;
        const char* why;
    } bad[] = {
        {"", "must not be empty"},
        {"lv\t10", "must not hold control characters"},
    };
    for (const SettingRow& row : GPGSIds::Rows()) {
        ASSERT_NE(SettingRows().Find(row.key), nullptr) << row.key;
        // A new Settings for each row, so the fallback checked at the end can only come from this
        // row having refused both values.
        Settings settings;
        for (const auto& b : bad) {
            const Settings::Outcome o = settings.Set(row.key, b.value);
            EXPECT_EQ(o.status, Settings::Status::Refused);
            EXPECT_EQ(o.message, "setting '" + std::string(row.key) + "' " + b.why);
        }
        EXPECT_EQ(settings.GetString(row), row.fallback);
    }
    EXPECT_EQ(GPGSIds::Rows().size(), 11u);
}

}  // namespace
}  // namespace hf::state_testing
