// Time away: the factory played forward on entry equals the factory left open for as long with
// no one at it but a player who taps each pest as it comes; the clock's lies play nothing or
// the cap, and never lose progress.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/ProgressTransfer.h"
#include "game/away/TimeAway.h"
#include "game/pests/TapTarget.h"
#include "game/state/SaveData.h"
#include "game/state/SharedState.h"
#include "tests/game/state/StateTestFixture.h"
#include "tests/support/DevilStore.h"

namespace hf::state_testing {
namespace {

using Keys = std::map<std::string, Prefs::Entry>;

Keys SavedKeysOf(const Prefs& prefs) {
    Keys keys;
    for (const ProgressKey& k : kSavedKeys)
        if (const Prefs::Entry* e = prefs.Find(k.name)) keys.emplace(k.name, *e);
    return keys;
}

// A strong devil-mode factory nine levels below its first milestone, with little money and
// score so that neither reaches its cap: cards open while it plays, and pests come.
// Each run writes it afresh over what the run before saved in the same folder.
void WriteStore(Prefs& prefs) {
    for (const ProgressKey& k : SavedProgressKeys()) prefs.DeleteKey(k.name);
    testing::WriteDevilStore(prefs, 9);
    prefs.SetInt("Money", 1000);
    prefs.SetInt("TotolScore", 1000);
    prefs.Commit();
}

constexpr int kFramesPerMinute = 60 * 60;
constexpr int64_t kNow = 1800000000;  // a fixed wall clock, in Unix seconds

class TimeAwayTest : public StateTest {
protected:
    struct Outcome {
        Keys keys;
        int32_t pestsTapped = 0;
    };

    // The window left open: frames of 1/60 s, each pest tapped as it arrives, nothing bought.
    Outcome LeftOpen(int minutes) {
        NewRun();
        WriteStore(prefs());
        world().LoadSceneNow("Game");
        Outcome o;
        for (int i = 0; i < minutes * kFramesPerMinute; ++i) {
            world().Frame();
            o.pestsTapped += TapEveryPest(world());
        }
        Controller().SaveAllData();
        prefs().Commit();
        o.keys = SavedKeysOf(prefs());
        EndRun();
        return o;
    }

    // The same time away, played on entry in the smallest slices there are.
    Outcome PlayedAway(int minutes) {
        const std::string away = "awaySeconds=" + std::to_string(minutes * 60);
        NewRun({away.c_str()});
        WriteStore(prefs());
        world().LoadSceneNow("Game");
        EXPECT_TRUE(world().fastForward.Active());
        EXPECT_TRUE(Object("Canvas/PopupTimeAway").ActiveSelf());
        int slices = 0;
        for (; world().fastForward.Active(); ++slices) world().fastForward.PlaySlice(world(), 0);
        EXPECT_GT(slices, 1);
        prefs().Commit();
        EXPECT_FALSE(Object("Canvas/PopupTimeAway").ActiveSelf());
        EXPECT_TRUE(Object("Canvas/PopupWelcomeBack").ActiveSelf());
        EXPECT_EQ(Controller().away.seconds, minutes * 60);
        Outcome o{SavedKeysOf(prefs()), Controller().away.pestsTapped};
        EndRun();
        return o;
    }
};

TEST_F(TimeAwayTest, PlayedAwayEqualsTheFactoryLeftOpen) {
    for (const int minutes : {10, 60}) {
        SCOPED_TRACE(std::to_string(minutes) + " minutes");
        const Outcome open = LeftOpen(minutes);
        const Outcome away = PlayedAway(minutes);
        EXPECT_EQ(away.keys.size(), kSavedKeys.size());
        for (const auto& [key, value] : open.keys) {
            ASSERT_TRUE(away.keys.count(key)) << key;
            EXPECT_EQ(away.keys.at(key), value) << key;
        }
        // A pest every 15 s at most, each tapped at once.
        EXPECT_GE(away.pestsTapped, minutes * 60 / 15 - 1);
        EXPECT_EQ(away.pestsTapped, open.pestsTapped);
        EXPECT_GT(std::get<int32_t>(away.keys.at("Level")), 10);  // past a milestone card
    }
}

// The clock that lies: a stored time in the future, one beyond the cap, a damaged one, a
// missing one, and one less than a minute ago.
TEST_F(TimeAwayTest, TheClockThatLiesLosesNothing) {
    const int32_t nowStored = static_cast<int32_t>(kNow - kSaveTimeEpoch);
    struct Case {
        const char* name;
        std::optional<Prefs::Entry> stored;
        int32_t played;                      // seconds
        std::optional<int32_t> storedAfter;  // the time key after the entry
    } const cases[] = {
        {"in the future", Prefs::Entry{nowStored + 3600}, 0, nowStored},
        {"beyond the cap", Prefs::Entry{nowStored - 86400}, 180, nowStored},
        {"damaged: not a whole number", Prefs::Entry{5.5f}, 0, nowStored},
        {"damaged: before the epoch", Prefs::Entry{int32_t{-5}}, 0, nowStored},
        {"missing", std::nullopt, 0, std::nullopt},
        {"less than a minute", Prefs::Entry{nowStored - 59}, 0, nowStored - 59},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun({"offlineHours=0.05"});  // a cap of 3 minutes
        WriteStore(prefs());
        if (c.stored) {
            if (const int32_t* i = std::get_if<int32_t>(&*c.stored))
                prefs().SetInt(kSaveTimeKey.name, *i);
            else
                prefs().SetFloat(kSaveTimeKey.name, std::get<float>(*c.stored));
        }
        prefs().Commit();
        const Keys before = SavedKeysOf(prefs());
        world().app.SetWallClock(kNow, true);
        world().LoadSceneNow("Game");
        world().fastForward.PlayAll(world());
        prefs().Commit();
        EXPECT_EQ(Controller().away.seconds, c.played);
        EXPECT_EQ(Object("Canvas/PopupWelcomeBack").ActiveSelf(), c.played > 0);
        const Prefs::Entry* time = prefs().Find(kSaveTimeKey.name);
        if (c.storedAfter) {
            ASSERT_NE(time, nullptr);
            EXPECT_EQ(std::get<int32_t>(*time), *c.storedAfter);
        } else {
            EXPECT_EQ(time, nullptr);
        }
        // Nothing of the progress is lost: as loaded, or grown by what was played.
        EXPECT_GE(SharedState::Money, std::get<int32_t>(before.at("Money")));
        EXPECT_GE(SharedState::Level, std::get<int32_t>(before.at("Level")));
        if (c.played == 0) {
            EXPECT_EQ(SharedState::Money, std::get<int32_t>(before.at("Money")));
            EXPECT_EQ(SharedState::Level, std::get<int32_t>(before.at("Level")));
        }
        EndRun();
    }
}

// Skip keeps what has been played; the welcome back then says so and closes with the back key.
TEST_F(TimeAwayTest, SkipKeepsWhatWasPlayed) {
    OpenFactory({"awaySeconds=600"});
    ASSERT_TRUE(world().fastForward.Active());
    world().fastForward.PlaySlice(world(), 0);
    const int64_t played = world().fastForward.Played();
    EXPECT_LT(played, 600 * 60);
    Controller().SkipTimeAway();
    world().fastForward.PlaySlice(world(), 0);
    EXPECT_FALSE(world().fastForward.Active());
    EXPECT_EQ(world().fastForward.Played(), played);
    EXPECT_EQ(Controller().away.seconds,
              static_cast<int32_t>(std::llround(static_cast<double>(played) / 60)));
    EXPECT_TRUE(Object("Canvas/PopupWelcomeBack").ActiveSelf());
    world().input.backDown = true;
    Frames(1);
    EXPECT_FALSE(Object("Canvas/PopupWelcomeBack").ActiveSelf());
    EXPECT_FALSE(Object("Canvas/PopupMainMenu").ActiveSelf());  // the key went to the panel alone
}

// Every save stores the clock's time, and an export carries it beside the saved keys.
TEST_F(TimeAwayTest, SavesStoreTheTimeAndExportsCarryIt) {
    NewRun();
    world().app.SetWallClock(kNow, true);
    world().LoadSceneNow("Game");
    Controller().SaveAllData();
    ASSERT_NE(prefs().Find(kSaveTimeKey.name), nullptr);
    EXPECT_EQ(StoredSaveTime(prefs()), kNow);
    prefs().Commit();
    const nlohmann::json doc = ProgressDocument(prefs(), world().settings);
    EXPECT_EQ(doc["keys"][std::string(kSaveTimeKey.name)], kNow - kSaveTimeEpoch);
    EXPECT_EQ(CheckProgressDocument(doc, world().settings), "");
}

// Off plays nothing, whatever the time away.
TEST_F(TimeAwayTest, OffPlaysNothing) {
    OpenFactory({"awaySeconds=3600", "offlineHours=0"});
    EXPECT_FALSE(world().fastForward.Active());
    EXPECT_FALSE(Object("Canvas/PopupTimeAway").ActiveSelf());
    EXPECT_EQ(Object("Canvas/PopupOption/OfflineSwitch/Text").Get<Text>()->text, "Time away: off");
}

}  // namespace
}  // namespace hf::state_testing
