// The menu scene: what it reads from the store at its start, the music following the slider,
// the options stored only on OK, the start button loading the factory once, and quitting.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <thread>

#include "game/frontend/MainController.h"
#include "tests/game/state/StateTestFixture.h"

namespace hf::state_testing {
namespace {

// The schema test looks up the menu controller's fields and operations by name; the others load
// the Main scene in a run of their own and drive the controller directly. What they compare is the
// stored preferences, the class-wide Music and Fx, and the sliders, texts and music source of the
// scene. Preferences have to be written before the scene loads, because the controller takes them
// in at its start, and a frame has to run before its effects are checked.
TEST(MainMenuSchema, EveryNameOfTheMenuIsThereOfItsKind) {
    const TypeInfo& type = MainController::StaticType();
    EXPECT_EQ(type.name, "MainController");
    for (const char* field :
         {"music", "Musicvolume", "Fxvolume", "PopupOption", "ScoreTotolTextTMP", "HoneyTotolMain"}) {
        const FieldInfo* f = type.FindField(field);
        ASSERT_NE(f, nullptr) << field;
        EXPECT_FALSE(f->classWide) << field;
    }
    for (const char* field : {"Music", "Fx"}) {
        const FieldInfo* f = type.FindField(field);
        ASSERT_NE(f, nullptr) << field;
        EXPECT_TRUE(f->classWide) << field;
    }
    for (const char* op :
         {"StartGame", "OpenOption", "OptionOk", "Quit", "OnButtonShowLeaderboard", "LoadHomeAsyncScene"})
        EXPECT_NE(type.FindOp(op), nullptr) << op;
    // Six instance fields, two class-wide ones and six operations make 14, so a name added to the
    // type without being listed here fails the test.
    EXPECT_EQ(type.fields.size() + type.ops.size(), 14u);
}

class MainMenuTest : public StateTest {
protected:
    // Runs the given function on the new run's preferences and commits them before the scene
    // loads, so the menu starts from those values. The returned reference is good only while that
    // scene and run last.
    template <class Before>
    MainController& OpenMenuAfter(Before before) {
        NewRun();
        before(prefs());
        prefs().Commit();
        world().LoadSceneNow("Main");
        world().clock.SetFixedFrameTime(0.5f);
        MainController* m = world().FindFirst<MainController>();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    MainController& OpenMenu() {
        return OpenMenuAfter([](Prefs&) {});
    }
    // Waits in real time, without running frames, until the scene's data has been read. Without it
    // the number of frames needed for the switch would depend on the disk. It returns at once when
    // no load is pending.
    void WaitForRead() {
        while (world().SceneLoadPending() && !world().SceneReadReady())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
};

TEST_F(MainMenuTest, AFirstLaunchStartsSilentAndShowsTheTotalScoreInMemory) {
    SharedState::TotolScore = -42;  // no key: the class-wide score stands in
    MainController& m = OpenMenu();
    Frames(1);
    EXPECT_FLOAT_EQ(m.Musicvolume->value, 0);
    EXPECT_FLOAT_EQ(m.Fxvolume->value, 0);
    EXPECT_FLOAT_EQ(m.music->volume, 0);
    EXPECT_EQ(m.ScoreTotolTextTMP->text, "-42");
}

TEST_F(MainMenuTest, StoredVolumesAndScoreAreReadOnceAndUnusableVolumesReadAsSilence) {
    struct Case {
        float stored;
        float used;
    };
    // One value in range, then one of each unusable kind: 3 is cut to 1 and -1 is raised to 0. NaN
    // needs its own row because it compares false with every number, so a plain range comparison
    // can let it through.
    const Case cases[] = {{0.6f, 0.6f}, {std::numeric_limits<float>::quiet_NaN(), 0}, {3, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        MainController& m = OpenMenuAfter([&](Prefs& p) {
            p.SetFloat("Music", c.stored);
            p.SetFloat("Fx", c.stored);
            p.SetInt("TotolScore", 123456);
        });
        EXPECT_FLOAT_EQ(MainController::Music, c.used);
        EXPECT_FLOAT_EQ(MainController::Fx, c.used);
        EXPECT_FLOAT_EQ(m.Musicvolume->value, c.used);
        prefs().SetInt("TotolScore", 1);  // read at the start only
        Frames(1);
        EXPECT_EQ(m.ScoreTotolTextTMP->text, "123456");
        EndRun();
    }
}

TEST_F(MainMenuTest, TheSliderMovesTheMusicAtOnceButOnlyOkStoresAndStartStoresTheConfirmedOnes) {
    MainController& m = OpenMenuAfter([](Prefs& p) {
        p.SetFloat("Music", 0.25f);
        p.SetFloat("Fx", 0.5f);
    });
    m.OpenOption();
    EXPECT_TRUE(m.PopupOption->ActiveSelf());
    // Both sliders move away from their stored values, 0.25 to 1 and 0.5 to 0, so a store made too
    // early would show in either preference.
    m.Musicvolume->SetValue(1);
    m.Fxvolume->SetValue(0);
    Frames(1);
    EXPECT_FLOAT_EQ(m.music->volume, 1);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.25f);
    // Start without OK stores what was read at the start, not the sliders.
    m.StartGame();
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.25f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Fx"), 0.5f);
    EndRun();

    // The second menu takes the other path: OK stores 0.75 and 0.125, and the start that follows
    // has to store those same confirmed values again.
    MainController& again = OpenMenu();
    again.Musicvolume->SetValue(0.75f);
    again.Fxvolume->SetValue(0.125f);
    Frames(1);
    again.OptionOk();
    EXPECT_FALSE(again.PopupOption->ActiveSelf());
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.75f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Fx"), 0.125f);
    again.StartGame();
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.75f);
}

TEST_F(MainMenuTest, StartLoadsTheFactoryOnceHoweverOftenItIsPressed) {
    MainController& m = OpenMenu();
    // Counted after the menu itself has loaded, so the one load added below is the factory's.
    const uint64_t loads = world().SceneLoads();
    m.StartGame();
    EXPECT_TRUE(world().SceneLoadPending());
    // A marker value: the first press has already stored the volumes, so if the second press
    // stored them again this 0.5 would be overwritten.
    prefs().SetFloat("Music", 0.5f);
    m.StartGame();  // already on its way: nothing more, not even the volumes again
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.5f);
    WaitForRead();
    // The frame after the finished read makes the switch. The menu's objects go with their scene,
    // so m is not used from here on.
    Frames(1);
    EXPECT_EQ(world().SceneName(), "Game");
    EXPECT_EQ(world().SceneLoads(), loads + 1);
}

TEST_F(MainMenuTest, QuitAsksToEndAndTheLeaderboardIsLogged) {
    MainController& m = OpenMenu();
    m.OnButtonShowLeaderboard();
    EXPECT_TRUE(world().log.Contains("showing leaderboard"));
    m.Quit();
    EXPECT_TRUE(world().app.QuitRequested());
}

TEST_F(MainMenuTest, TheBackKeyClosesTheOptionsAsTheirOkDoes) {
    MainController& m = OpenMenu();
    m.OpenOption();
    // The stored 0.5 checked below shows that the back key goes through the same storing step as
    // OK and does not merely hide the popup.
    m.Fxvolume->SetValue(0.5f);
    world().input.backDown = true;
    Frames(1);
    EXPECT_FALSE(m.PopupOption->ActiveSelf());
    EXPECT_FLOAT_EQ(prefs().GetFloat("Fx"), 0.5f);
    world().input.backDown = true;
    Frames(1);  // nothing open: the menu stays as it is
    EXPECT_FALSE(world().app.QuitRequested());
}

}  // namespace
}  // namespace hf::state_testing
