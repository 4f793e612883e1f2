// The console: addresses, the command families, the script runner's exit codes, and how a
// headless run ends with and without quitting.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/headless/Console.h"
#include "backends/headless/HeadlessRunner.h"
#include "backends/headless/Script.h"
#include "engine/Runtime.h"
#include "tests/backends/headless/ConsoleFixture.h"

namespace {

using Status = hf::Console::Status;
using hf::test::ConsoleOptions;
using hf::test::ConsoleProbe;

// Runs console lines against a live scene and checks the returned status, the message or printed
// text, and the effect on the world, the store and the log. Print serves lines whose output
// matters, Run gives the whole Result, and Probe() reaches the component directly, so an effect
// can be read without trusting the console's own reading of it. State carries on from line to line
// within a test, so the order of lines matters. The last group runs whole scripts, first through
// RunScriptLines on the fixture's console, then through RunScript with a data folder on disk.
class ConsoleTest : public hf::test::ConsoleFixture {};

// ---------------------------------------------------------------- addresses

TEST_F(ConsoleTest, AddressesReadFieldsElementsAndProperties) {
    // The second part is the exact printed form: text and object paths come in quotes, a float
    // keeps its decimal point even when whole (32.0), an int has none (3). The 2.5 for items[1].x
    // comes from a local x of 1: 0.5 + 2 * 1.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ConsoleProbe.count", "3"},       // the one live instance
        {"ConsoleProbe#0.speed", "1.25"},  // by creation order
        {"ConsoleProbe.Total", "0"},       // class-wide
        {"ConsoleProbe.title", "\"probe\""},
        {"ConsoleProbe.endPoint.x", "-2.0"},   // one axis of a position field
        {"ConsoleProbe.target", "\"Panel\""},  // a reference reads as its object's path
        {"ConsoleProbe.empty", "null"},
        {"ConsoleProbe.items", "2"},                // a list reads as its size
        {"ConsoleProbe.items[1].text", "\"500\""},  // a property of what an element refers to
        {"ConsoleProbe.items[1].x", "2.5"},         // world position: parent at 0.5, scaled by 2
        {"ConsoleProbe.label.color", "\"#FFCC00\""},
        {"ConsoleProbe.label.fontSize", "32.0"},  // a field of the referred component
        {"ConsoleProbe.slider.value", "0.5"},
        {"ConsoleProbe.source.isPlaying", "false"},
        {"ConsoleProbe.target.anim.Open", "true"},
        {"ConsoleProbe.target.scaleX", "2.0"},
        {"ConsoleProbe.x", "1.0"},  // a property of the object carrying it
        {"Text#1.text", "\"Honey Factory\""},
        {"ConsoleProbe", "\"Probe\""},
        {"App.interfaceScale", "0"},  // none asked for by the game
    };
    // The address is echoed as typed, so ConsoleProbe#0.speed comes back with its index.
    for (const auto& [address, value] : cases)
        EXPECT_EQ(Print("get " + address), address + " = " + value + "\n");
}

TEST_F(ConsoleTest, AddressesThatDoNotResolveAreScriptErrors) {
    // Indices count from 0, so with two live Text the first one out of range is Text#2. A bare
    // class name is accepted for instance values only while exactly one is live, which is why
    // Text.text is refused and ConsoleProbe.count is not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Nobody.x", "no component type 'Nobody'"},
        {"Text.text", "2 live Text; name one with Text#i"},
        {"Text#2.text", "Text#2: there are 2 live Text"},
        {"CircleCollider2D.x", "no live CircleCollider2D"},
        {"ConsoleProbe.nothing", "ConsoleProbe has no field or property 'nothing'"},
        {"ConsoleProbe.items[7].active", "ConsoleProbe.items[7] is out of range (the list holds 2)"},
        {"ConsoleProbe.items.active", "name an element with [i]"},
        {"ConsoleProbe.count.x", "ConsoleProbe.count is a int field"},
        {"ConsoleProbe.count[0]", "ConsoleProbe.count is not a list"},
        {"ConsoleProbe.empty.active", "ConsoleProbe.empty refers to no object"},
        {"ConsoleProbe.target.nothing", "'nothing' is neither a property"},
        {"ConsoleProbe.target.text", "object 'Panel' has no Text"},
        {"ConsoleProbe.x.y", "has no part 'y'"},
        {"ConsoleProbe.target.anim", "anim needs the name of a flag"},
        {"ConsoleProbe.items[x]", "bad index 'x'"},
        {"App.size", "App has no value 'size' (it has: interfaceScale)"},
    };
    for (const auto& [address, fragment] : cases) {
        // Error marks a line that cannot be carried out at all, as opposed to Failed, which marks
        // one that ran and did not hold.
        const hf::Console::Result r = Run("get " + address);
        EXPECT_EQ(r.status, Status::Error) << address;
        EXPECT_NE(r.message.find(fragment), std::string::npos) << address << ": " << r.message;
    }
}

TEST_F(ConsoleTest, ClassWideFieldsNeedNoInstanceAndRemovedObjectsAreNotLive) {
    rt->world.Destroy(*rt->world.Find("Probe"));
    // Between the removal and the end of the frame the probe no longer counts.
    EXPECT_EQ(Print("count ConsoleProbe"), "count ConsoleProbe = 0\n");
    // Completes the removal, so the lines below run with no probe in the world.
    Print("frames 1");
    EXPECT_EQ(Print("get ConsoleProbe.Total"), "ConsoleProbe.Total = 0\n");
    Print("set ConsoleProbe.Total 4");
    // Read from the C++ static itself, which shows that set changed the class and not just what
    // get prints.
    EXPECT_EQ(ConsoleProbe::Total, 4);
    Print("call ConsoleProbe.ResetTotal");
    EXPECT_EQ(ConsoleProbe::Total, 0);
    // An instance field and an instance operation both need a live object, so they stop with the
    // same message, while Total and ResetTotal above worked without one.
    EXPECT_EQ(Run("get ConsoleProbe.count").message, "no live ConsoleProbe");
    EXPECT_EQ(Run("call ConsoleProbe.Bump").message, "no live ConsoleProbe");
}

TEST_F(ConsoleTest, SetWritesThroughTheControlsAndTheTransform) {
    // The rows run in order on one scene and some build on earlier ones: the slider is at 1.0
    // after the clamp, and lowering maxValue to 0.25 then pulls its value down to 0.25. Turning
    // the Panel off is read back through items[1], the label beneath it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // set line, get address = value
        {"set ConsoleProbe.count 7", "ConsoleProbe.count = 7"},
        {"set ConsoleProbe.speed 2", "ConsoleProbe.speed = 2.0"},  // a whole number into a float
        {"set ConsoleProbe.title \"two words\"", "ConsoleProbe.title = \"two words\""},
        {"set ConsoleProbe.label.text 480", "ConsoleProbe.label.text = \"480\""},  // unquoted text stays text
        {"set ConsoleProbe.label.color #102030", "ConsoleProbe.label.color = \"#102030\""},
        {"set ConsoleProbe.endPoint.x -2.5", "ConsoleProbe.endPoint.x = -2.5"},
        {"set ConsoleProbe.slider.value 5", "ConsoleProbe.slider.value = 1.0"},  // clamped by SetValue
        {"set ConsoleProbe.slider.maxValue 0.25", "ConsoleProbe.slider.value = 0.25"},
        {"set ConsoleProbe.items[1].x 4.5", "ConsoleProbe.items[1].x = 4.5"},  // a world position
        {"set ConsoleProbe.target.anim.Open false", "ConsoleProbe.target.anim.Open = false"},
        {"set ConsoleProbe.target.activeSelf false", "ConsoleProbe.items[1].active = false"},
        {"set ConsoleProbe.flipX true", "ConsoleProbe.flipX = true"},
    };
    for (const auto& [line, expected] : cases) {
        Print(line);
        // The address to read is whatever stands before " = " in the expected text, so a row may
        // write one value and check another, as the maxValue and activeSelf rows do.
        EXPECT_EQ(Print("get " + expected.substr(0, expected.find(" = "))), expected + "\n") << line;
    }
    EXPECT_FLOAT_EQ(rt->world.Find("Panel/Label")->position.x, 2.0f);  // (4.5 - 0.5) / 2
    // The label reads as inactive because its parent is off; its own flag was not touched.
    EXPECT_TRUE(rt->world.Find("Panel/Label")->ActiveSelf());
}

TEST_F(ConsoleTest, WritesThatDoNotFitAreScriptErrors) {
    // A value has to fit the type of its target: an int takes no fraction, a bool takes no number,
    // and a colour takes no name. References and the derived active state are refused whatever the
    // value.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"set ConsoleProbe.count 2.5", "value 2.5 does not fit ConsoleProbe.count (int)"},
        {"set ConsoleProbe.flag 1", "does not fit"},
        {"set ConsoleProbe.label.color red", "does not fit"},
        {"set ConsoleProbe.items[0].active false", "cannot be written"},
        {"set ConsoleProbe.target Panel", "cannot be written"},
        {"set ConsoleProbe.count", "usage: set ADDRESS VALUE"},
    };
    for (const auto& [line, fragment] : cases) {
        const hf::Console::Result r = Run(line);
        EXPECT_EQ(r.status, Status::Error) << line;
        EXPECT_NE(r.message.find(fragment), std::string::npos) << line << ": " << r.message;
    }
    // A refused write leaves the old value in place: 2.5 was neither rounded nor cut to an int.
    EXPECT_EQ(Probe().count, 3);
}

// ---------------------------------------------------------------- expectations

TEST_F(ConsoleTest, ExpectComparesNumbersWithFloatsEqualWithin1e4) {
    // This lies 0.00005 from both 1.25 and 1.2501, within the tolerance of 1e-4, so it equals both
    // and is neither greater than the one nor less than the other. From 1.2503 it is 0.00025 away,
    // so there the order counts again.
    Probe().speed = 1.25005f;
    // Text is compared as written: 500 matches "500" but 500.0 does not. Ordering a text, or using
    // an unknown operator, is an Error and not a Failed, because such a line could not hold for
    // any value.
    const std::vector<std::pair<std::string, Status>> cases = {
        {"expect ConsoleProbe.speed == 1.25", Status::Ok},
        {"expect ConsoleProbe.speed != 1.25", Status::Failed},
        {"expect ConsoleProbe.speed > 1.25", Status::Failed},  // equal, so not greater
        {"expect ConsoleProbe.speed >= 1.25", Status::Ok},
        {"expect ConsoleProbe.speed < 1.2501", Status::Failed},
        {"expect ConsoleProbe.speed <= 1.2501", Status::Ok},
        {"expect ConsoleProbe.speed == 1.2503", Status::Failed},
        {"expect ConsoleProbe.speed < 1.2503", Status::Ok},
        {"expect ConsoleProbe.count == 3", Status::Ok},
        {"expect ConsoleProbe.count == 3.00001", Status::Ok},
        {"expect ConsoleProbe.count > 2", Status::Ok},
        {"expect ConsoleProbe.count < 3", Status::Failed},
        {"expect ConsoleProbe.flag == false", Status::Ok},
        {"expect ConsoleProbe.label.text == \"500\"", Status::Ok},
        {"expect ConsoleProbe.label.text == 500", Status::Ok},
        {"expect ConsoleProbe.label.text != 500.0", Status::Ok},
        {"expect ConsoleProbe.empty == null", Status::Ok},
        {"expect ConsoleProbe.target != null", Status::Ok},
        {"expect ConsoleProbe.title == \"null\"", Status::Failed},
        {"expect ConsoleProbe.label.text < 3", Status::Error},
        {"expect ConsoleProbe.count ~ 3", Status::Error},
    };
    for (const auto& [line, status] : cases) EXPECT_EQ(Run(line).status, status) << line;
}

TEST_F(ConsoleTest, AFailedExpectationSaysWhatWasSeen) {
    // The message repeats the line and then gives the value found, so a log of failures can be
    // read without the script beside it.
    EXPECT_EQ(Run("expect ConsoleProbe.count == 500").message,
              "expect ConsoleProbe.count == 500 failed: value 3");
    // The spaces around the line are trimmed before it is quoted in the message.
    EXPECT_EQ(Run("  expect-count Text > 2 ").message, "expect-count Text > 2 failed: value 2");
    EXPECT_EQ(Run("expect ConsoleProbe.label.text == 480").message,
              "expect ConsoleProbe.label.text == 480 failed: value \"500\"");
}

TEST_F(ConsoleTest, CountsAndPlays) {
    EXPECT_EQ(Print("count Text"), "count Text = 2\n");
    EXPECT_EQ(Print("count Button"), "count Button = 2\n");  // a hidden button is live too
    EXPECT_EQ(Run("expect-count ConsoleProbe == 1").status, Status::Ok);
    EXPECT_EQ(Print("plays ConsoleProbe"), "plays ConsoleProbe = 0\n");
    // Ding plays the class-wide source, so two calls raise the count by two even though no frame
    // runs between them.
    Print("call ConsoleProbe.Ding");
    Print("call ConsoleProbe.Ding");
    EXPECT_EQ(Print("plays ConsoleProbe"), "plays ConsoleProbe = 2\n");
    EXPECT_EQ(Run("expect-plays ConsoleProbe == 2").status, Status::Ok);
    EXPECT_EQ(Run("expect-plays ConsoleProbe < 2").message, "expect-plays ConsoleProbe < 2 failed: value 2");
    // A class that has a source with nothing in it reports 0 plays. Text below has no such source
    // at all, and asking for its plays is an error.
    ConsoleProbe::Sound = {};
    EXPECT_EQ(Print("plays ConsoleProbe"), "plays ConsoleProbe = 0\n");  // an empty source
    EXPECT_EQ(Run("plays Text").message, "Text has no class-wide audio source");
    EXPECT_EQ(Run("expect-count Text >= many").status, Status::Error);
}

// ---------------------------------------------------------------- frames, time and input

TEST_F(ConsoleTest, TheScriptStartsAfterStartBeforeTheFirstFrame) {
    // Start has already run by the first script line but no Update has, so a script can arrange
    // the scene before frame one.
    EXPECT_TRUE(Probe().started);
    EXPECT_EQ(Probe().updates, 0);
    Print("frames 3");
    EXPECT_EQ(Probe().updates, 3);
    // Adding 1/60 up in floating point may fall just short of 1 and call for one frame too many;
    // the count must come out as 3 + 60 = 63.
    Print("seconds 1");  // 60 frames of 1/60 s, not 61
    EXPECT_EQ(Probe().updates, 63);
    // The step also decides how many frames a span takes: 2 seconds at 0.5 are 4 frames, hence 67.
    Print("dt 0.5");
    Print("seconds 2");
    EXPECT_EQ(Probe().updates, 67);
    // A step may be written as a fraction. The clock is read after a frame has run with it.
    Print("dt 1/4");
    Print("frames 1");
    EXPECT_FLOAT_EQ(rt->world.clock.DeltaTime(), 0.25f);
    for (const char* bad : {"dt 0", "dt -1", "dt fast", "frames -1", "frames 1.5", "seconds -2", "frames"})
        EXPECT_EQ(Run(bad).status, Status::Error) << bad;
}

TEST_F(ConsoleTest, SceneReplacesTheCurrentOneAndLeavesItStartedBeforeItsFirstFrame) {
    // Gives the old probe two updates, so the 0 checked below can only come from a newly loaded
    // one.
    Print("frames 2");
    const uint64_t loads = rt->world.SceneLoads();
    Print("scene ConsoleProbe");
    // The scene is loaded once for the command, with no second load behind it.
    EXPECT_EQ(rt->world.SceneLoads(), loads + 1);
    EXPECT_TRUE(Probe().started);
    EXPECT_EQ(Probe().updates, 0);
    const hf::Console::Result r = Run("scene Nowhere");
    EXPECT_EQ(r.status, Status::Error);
    EXPECT_NE(r.message.find("scene 'Nowhere' does not load"), std::string::npos) << r.message;
}

TEST_F(ConsoleTest, SeedRepeatsTheRandomNumbers) {
    Print("seed 7");
    Print("call ConsoleProbe.Roll");
    const int32_t first = Probe().roll;
    // Moves the generator on, so that the equal number at the end is owed to the second seed and
    // not to a generator standing still.
    Print("call ConsoleProbe.Roll");
    Print("seed 7");
    Print("call ConsoleProbe.Roll");
    EXPECT_EQ(Probe().roll, first);
}

TEST_F(ConsoleTest, TouchesAndClicksReachTheFramesAtTheirScreenPoints) {
    // World (1, 2) is 100 px per unit from the screen centre (360, 640), y up.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"tap 1 2", {"touch 0 460 440", "touch 3 460 440"}},
        {"tap-on ConsoleProbe", {"touch 0 460 440", "touch 3 460 440"}},
        {"touch 0 0", {"touch 0 360 640"}},
        {"frames 1", {"touch 2 360 640"}},  // held
        {"move -1 0", {"touch 1 260 640"}},
        {"release", {"touch 3 260 640"}},
        {"frames 1", {}},  // gone
        {"click 0 -1", {"click 360 740"}},
        {"click-on ConsoleProbe", {"click 460 440"}},
    };
    // The rows share one touch and must stay in this order: it goes down, is held for a frame,
    // moves, and is released. The first number of each logged touch is its phase, as the rows
    // show: 0 down, 1 moved, 2 held, 3 up. World (1, 2) gives 360 + 100 = 460 and 640 - 200 = 440.
    for (const auto& [line, expected] : cases) {
        // Leaves just what this row's frames write, so the comparison below can be exact.
        rt->log.Clear();
        const int before = Probe().updates;
        Print(line);
        std::vector<std::string> seen;
        for (const auto& l : rt->log.Lines()) seen.push_back(l.text);
        EXPECT_EQ(seen, expected) << line;
        // A tap takes two frames, one for going down and one for lifting; the other rows take one.
        // The prefix test covers tap-on as well.
        EXPECT_EQ(Probe().updates - before, line.rfind("tap", 0) == 0 ? 2 : 1) << line;
    }
    // With no touch down there is nothing to release or move.
    EXPECT_EQ(Run("release").status, Status::Error);
    EXPECT_EQ(Run("move 1 1").status, Status::Error);
    // Puts a touch down and leaves it there, so the tap that follows is refused.
    Print("touch 0 0");
    EXPECT_EQ(Run("tap 1 1").status, Status::Error);
    EXPECT_EQ(Run("tap-on Text").status, Status::Error);
    EXPECT_EQ(Run("click x 1").status, Status::Error);
}

// ---------------------------------------------------------------- operations and buttons

TEST_F(ConsoleTest, CallAndPressRunOperationsAndListeners) {
    // Bump adds one to count: 3 becomes 4 here, 5 through the indexed address, and 6 through the
    // button's binding.
    Print("call ConsoleProbe.Bump");
    EXPECT_EQ(Probe().count, 4);
    Print("call ConsoleProbe#0.Bump");
    EXPECT_EQ(Probe().count, 5);
    Print("press Panel/Open");  // its binding, then the listener added in Start
    EXPECT_EQ(Probe().count, 6);
    // Three Bumps have run, yet Total is 1: it is raised by the listener, which ran once, for the
    // press.
    EXPECT_EQ(ConsoleProbe::Total, 1);
    // A player cannot press a hidden button: the line fails, and nothing is clicked.
    EXPECT_EQ(Run("press Panel/Closed").message, "press Panel/Closed failed: the button is hidden");
    // These lines name something that does not exist or has no button, which is a mistake in the
    // script and so an Error. The hidden button above exists and is refused because of the state
    // of the game.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"call ConsoleProbe.Nope", "ConsoleProbe has no operation 'Nope'"},
        {"call ConsoleProbe", "call needs Class.Operation"},
        {"call Nobody.Bump", "no component type 'Nobody'"},
        {"press Panel/Label", "object 'Panel/Label' has no Button"},
        {"press Nowhere", "no object at path 'Nowhere'"},
    };
    for (const auto& [line, fragment] : errors) {
        const hf::Console::Result r = Run(line);
        EXPECT_EQ(r.status, Status::Error) << line;
        EXPECT_NE(r.message.find(fragment), std::string::npos) << line << ": " << r.message;
    }
}

// A handler that throws does not end the game: the line fails naming it, the progress is saved
// as on losing focus, and the next line runs.
TEST_F(ConsoleTest, AHandlerThatThrowsIsLoggedByNameAndTheGameGoesOn) {
    hf::Button* open = rt->world.Find("Panel/Open")->Get<hf::Button>();
    // The probe and this identify the listener; the same pair takes it off again below.
    open->AddListener(&Probe(), this, [] { throw std::runtime_error("type_error.316"); });
    const hf::Console::Result r = Run("press Panel/Open");
    // Failed and not Error: the script line was sound and the game's handler was at fault, so a
    // script would go on.
    EXPECT_EQ(r.status, Status::Failed);
    // The handler is named by the path of its button, followed by the text of the exception.
    const std::string logged = "handler 'a listener of Panel/Open' failed: type_error.316";
    EXPECT_EQ(r.message, "press Panel/Open failed: " + logged);
    bool said = false, saved = false;
    // Looks for two separate lines: the report, which must be marked as an error, and the one the
    // probe writes when it is paused, which shows that the pause hooks ran.
    for (const hf::Log::Line& l : rt->log.Lines()) {
        said = said || (l.error && l.text == logged + "; the progress is saved and the game goes on");
        saved = saved || l.text == "probe paused";
    }
    EXPECT_TRUE(said);
    EXPECT_TRUE(saved);
    open->RemoveListener(&Probe(), this);
    // With the throwing listener gone the button works as before, so the exception left nothing
    // broken behind.
    const int32_t before = Probe().count;
    Print("press Panel/Open");
    EXPECT_EQ(Probe().count, before + 1);
}

// `where` is for drivers outside the game (the browser test): a click at the point it prints
// presses the button, and a button a player cannot press fails the line as `press` does.
TEST_F(ConsoleTest, WhereGivesThePointWhereAClickPressesTheButton) {
    // The line prints x and y in screen pixels and nothing before them, so two stream reads are
    // enough. The rest makes no sense without a point, hence the ASSERT.
    std::istringstream at(Print("where Panel/Open"));
    hf::Vec2 screen;
    ASSERT_TRUE(at >> screen.x >> screen.y);
    const hf::Vec3 point = rt->world.camera.ScreenToWorld(screen);  // `click` takes world points
    const int before = Probe().count;
    Print("click " + std::to_string(point.x) + " " + std::to_string(point.y));
    // Checked by its effect: the click went through the usual input path and ran the binding once.
    EXPECT_EQ(Probe().count, before + 1) << "clicked at " << screen.x << ", " << screen.y;
    EXPECT_EQ(Run("where Panel/Closed").message, "where Panel/Closed failed: the button is hidden");
    EXPECT_EQ(Run("where Panel/Label").status, Status::Error);
}

TEST_F(ConsoleTest, ButtonsListsPathsAndBindings) {
    // Hidden buttons are listed too, with a mark. Only the bindings appear; the listener that
    // Start adds to Panel/Open is not shown.
    EXPECT_EQ(Print("buttons"), "Panel/Open: ConsoleProbe.Bump\nPanel/Closed: (no bindings) [hidden]\n");
}

// ---------------------------------------------------------------- the store, the log, quitting

TEST_F(ConsoleTest, PrefsReadAndWriteTheStoreCommittedAtTheEndOfTheNextFrame) {
    // A missing key prints as absent, which keeps it apart from a stored 0.
    EXPECT_EQ(Print("pref Gold"), "pref Gold = absent\n");
    Print("set-pref Gold int 5");
    Print("set-pref Pace float 0.5");
    // A written value can be read back at once, before any commit.
    EXPECT_EQ(Print("pref Gold"), "pref Gold = 5\n");
    EXPECT_EQ(Print("pref Pace"), "pref Pace = 0.5\n");
    // The changes wait in memory until a frame ends; the frame below brings the number of pending
    // ones to 0.
    EXPECT_GT(rt->prefs->PendingChanges(), 0u);
    Print("frames 1");
    EXPECT_EQ(rt->prefs->PendingChanges(), 0u);
    // Covers an unknown type, a fraction for an int, a number above the 32-bit limit of
    // 2147483647, a word for a float, and a missing key.
    for (const char* bad : {"set-pref Gold long 5", "set-pref Gold int 1.5", "set-pref Gold int 3000000000",
                            "set-pref Gold float much", "pref"})
        EXPECT_EQ(Run(bad).status, Status::Error) << bad;
    // None of the refused writes replaced the earlier 5.
    EXPECT_EQ(rt->prefs->GetInt("Gold"), 5);
}

TEST_F(ConsoleTest, LogExpectationsCountFromTheStartOrTheLastClear) {
    // The probe wrote this line while starting, before the first script line, and it still counts.
    EXPECT_EQ(Run("expect-log \"probe started\"").status, Status::Ok);
    EXPECT_EQ(Run("expect-no-log \"probe started\"").message,
              "expect-no-log \"probe started\" failed: the line was written");
    EXPECT_EQ(Run("expect-log probe").status, Status::Failed);  // whole lines only
    Print("clear-log");
    EXPECT_EQ(Run("expect-log \"probe started\"").message,
              "expect-log \"probe started\" failed: no such line was written");
    EXPECT_EQ(Run("expect-no-log \"probe started\"").status, Status::Ok);
}

TEST_F(ConsoleTest, QuitRunsTheQuitHooksAndCommits) {
    // Left uncommitted on purpose, as no frame follows before the quit.
    Print("set-pref Gold int 5");
    EXPECT_EQ(Run("quit").status, Status::Quit);
    EXPECT_TRUE(rt->log.Contains("probe quit"));
    // Written by the probe's quit hook. Nothing is pending afterwards, so the commit comes after
    // the hooks and takes their writes along.
    EXPECT_EQ(rt->prefs->GetInt("ProbeQuit"), 1);
    EXPECT_EQ(rt->prefs->PendingChanges(), 0u);
    // After a quit a further line is not run; it reports Quit again, and the update count stays at
    // 0.
    EXPECT_EQ(Run("frames 1").status, Status::Quit);
    EXPECT_EQ(Probe().updates, 0);
}

TEST_F(ConsoleTest, TheGameAskingToQuitEndsTheRunAsAQuit) {
    // The request is noticed on the very line that makes it, with no frame needed, and is followed
    // by the same hooks and commit as the quit command.
    EXPECT_EQ(Run("call ConsoleProbe.Leave").status, Status::Quit);
    EXPECT_TRUE(rt->log.Contains("probe quit"));
    EXPECT_EQ(rt->prefs->PendingChanges(), 0u);
}

TEST_F(ConsoleTest, DumpPrintsEveryLiveComponentAndTheClassWideFieldsOnce) {
    // Differs from the starting 3, so the dump must show the present state.
    Probe().count = 9;
    const nlohmann::json doc = nlohmann::json::parse(Print("dump"));
    const nlohmann::json& components = doc.at("components");
    // The indexing below relies on this size, hence the ASSERT.
    ASSERT_EQ(components.size(), rt->world.AllComponents().size());
    const nlohmann::json& probe = components.at(0);
    EXPECT_EQ(probe.at("object"), "Probe");
    EXPECT_EQ(probe.at("type"), "ConsoleProbe");
    EXPECT_EQ(probe.at("fields").at("count"), 9);
    // A list is dumped as the paths of its elements, unlike get, which prints its size.
    EXPECT_EQ(probe.at("fields").at("items"), nlohmann::json::array({"Panel", "Panel/Label"}));
    // Total belongs to the class, so it stands under classWide and is not repeated with the
    // instance.
    EXPECT_FALSE(probe.at("fields").contains("Total"));
    EXPECT_EQ(doc.at("classWide").at("ConsoleProbe").at("Total"), 0);
    EXPECT_EQ(components.at(1).at("type"), "Text");
    EXPECT_EQ(components.at(1).at("object"), "Panel/Label");
}

TEST_F(ConsoleTest, TokensMayBeQuotedAndCommandsMustBeKnown) {
    EXPECT_EQ(Run("   ").status, Status::Ok);
    EXPECT_EQ(Run("# frames 5").status, Status::Ok);
    EXPECT_EQ(Probe().updates, 0);
    // Once C++ has taken its own escapes, the console sees "say \"hi\"", with the inner quotes
    // still escaped for its tokenizer.
    Print("set ConsoleProbe.title \"say \\\"hi\\\"\"");
    EXPECT_EQ(Probe().title, "say \"hi\"");
    EXPECT_EQ(Run("frmes 2").message, "unknown command 'frmes'");
    // The command word itself has to be bare; quoting it makes the line an error.
    EXPECT_EQ(Run("\"frames\" 2").status, Status::Error);
    EXPECT_EQ(Run("expect-log \"open").message, "a quoted text is not closed");
    EXPECT_EQ(Run("frames 1 2").message, "usage: frames N");
}

// ---------------------------------------------------------------- scripts

TEST_F(ConsoleTest, ScriptExitCodes) {
    // Failed expectations go to out and script errors to err. The number of updates shows how far
    // the script got.
    struct Case {
        std::string script;
        int exitCode;
        bool quit;
        int updates;
        std::string out, err;
    };
    const std::vector<Case> cases = {
        {"# ok\n\nframes 2\nexpect ConsoleProbe.count == 3\n", 0, false, 2, "", ""},
        {"expect ConsoleProbe.count == 4\nframes 1\nexpect-count Text == 1\n", 1, false, 1,
         "line 1: expect ConsoleProbe.count == 4 failed: value 3\nline 3: expect-count Text == 1 failed: "
         "value 2\n",
         ""},
        {"expect ConsoleProbe.count == 4\nframes 1\nfrmes 2\nframes 5\n", 2, false, 1,
         "line 1: expect ConsoleProbe.count == 4 failed: value 3\n", "line 3: unknown command 'frmes'\n"},
        {"get ConsoleProbe.nope\n", 2, false, 0, "",
         "line 1: ConsoleProbe has no field or property 'nope'\n"},
        {"frames 1\nquit\nframes 5\n", 0, true, 1, "", ""},
    };
    for (const Case& c : cases) {
        // Builds the scene and console afresh, as each case counts lines, updates and values from
        // the start.
        SetUp();
        std::istringstream script(c.script);
        std::ostringstream printed, errors;
        const hf::ScriptOutcome outcome = hf::RunScriptLines(script, *console, printed, errors);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.script;
        EXPECT_EQ(outcome.quit, c.quit) << c.script;
        EXPECT_EQ(Probe().updates, c.updates) << c.script;
        EXPECT_EQ(printed.str(), c.out) << c.script;
        EXPECT_EQ(errors.str(), c.err) << c.script;
    }
}

// A whole headless run on a data folder: the store holds what the frames committed, and
// nothing written after the last frame unless the script quits.
class ConsoleHeadlessRun : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The probe's type has to be registered before RunScript loads a scene that uses it.
        hf::Types().Add(ConsoleProbe::StaticType());
        // Named after the running test, so two tests do not share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("hf-console-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left, since an old store would change
        // the results.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // Class-wide fields outlive the run and would carry over into the next test.
        ConsoleProbe::StaticType().ResetClassWide();
        std::filesystem::remove_all(dir);
    }
    int RunFile(const std::string& text, const std::string& scene, std::string* errors = nullptr) {
        const std::filesystem::path file = dir / "test.hfs";
        // The stream is a temporary that closes at the end of this statement, so the script is
        // fully written before RunScript opens it.
        std::ofstream(file) << text;
        std::ostringstream printed, err;
        const int code = hf::RunScript(file, ConsoleOptions(dir / "data"), scene, printed, err);
        if (errors) *errors = err.str();
        return code;
    }
    // Opens the run's store a second time after the run has ended, so it shows what reached the
    // disk.
    std::unique_ptr<hf::Prefs> Reopen(hf::Log& log) {
        return hf::Prefs::Open(dir / "data" / hf::kStoreFileName, log);
    }
    // Finds out whether a committed value survives closing and reopening. It uses its own
    // subfolder and leaves the store under "data" alone.
    bool StorePersists() {
        hf::Log log;
        log.SetEcho(false);
        {
            // The inner scope closes this store before the second one opens the same file.
            auto store = OpenStore(log, "probe");
            store->SetInt("Probe", 1);
            store->Commit();
        }
        return OpenStore(log, "probe")->HasKey("Probe");
    }
    std::unique_ptr<hf::Prefs> OpenStore(hf::Log& log, const std::string& sub) {
        return hf::Prefs::Open(dir / sub / hf::kStoreFileName, log);
    }
};

TEST_F(ConsoleHeadlessRun, AFirstSceneThatDoesNotLoadIsAScriptError) {
    std::string errors;
    EXPECT_EQ(RunFile("frames 1\n", "Nowhere", &errors), 2);
    EXPECT_NE(errors.find("scene 'Nowhere' does not load"), std::string::npos) << errors;
}

TEST_F(ConsoleHeadlessRun, AScriptThatEndsWithoutQuitLeavesOnlyWhatFramesCommitted) {
    if (!StorePersists()) GTEST_SKIP() << "the store keeps nothing between runs yet";
    // Kept is committed by the frame that follows it. Lost is set after the last frame, so it goes
    // when the run ends.
    EXPECT_EQ(RunFile("set-pref Kept int 1\nframes 1\nset-pref Lost int 2\n", "ConsoleProbe"), 0);
    hf::Log log;
    log.SetEcho(false);
    auto store = Reopen(log);
    EXPECT_EQ(store->GetInt("Kept"), 1);
    EXPECT_FALSE(store->HasKey("Lost"));
    EXPECT_FALSE(store->HasKey("ProbeQuit"));  // no quit hooks ran
}

TEST_F(ConsoleHeadlessRun, AScriptThatQuitsCommitsWhatQuittingWrites) {
    if (!StorePersists()) GTEST_SKIP() << "the store keeps nothing between runs yet";
    // The expectation is meant to fail: the exit code becomes 1, yet the script goes on and quit
    // still runs.
    EXPECT_EQ(RunFile("set-pref Saved int 3\nexpect ConsoleProbe.count == 0\nquit\n", "ConsoleProbe"), 1);
    hf::Log log;
    log.SetEcho(false);
    auto store = Reopen(log);
    // No frame ran in this script, so it was the quit that committed Saved.
    EXPECT_EQ(store->GetInt("Saved"), 3);
    EXPECT_EQ(store->GetInt("ProbeQuit"), 1);
}

}  // namespace
