// The console's commands on a scene of controls: taps and clicks through the pointer, presses
// by name, scenes the game loads, focus, events, calls with numbers, copies, the store, the
// log, and the bounds of time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Schema.h"
#include "tests/backends/headless/ConsoleFixture.h"

namespace hf::test {
namespace {

using Status = Console::Status;

// Screen points of the scene, in world units through the default camera (100 px a unit,
// the screen's centre at the origin): Open (0, 0), Covered (-2, 0) under Popup, Hidden (2, 0),
// Dim (2, 3.9), Popup/Close (-1.25, 0.75), the Volume track from x -2 to 2 at y -3.8.
class ConsoleCommands : public ConsoleFixture {
protected:
    // googletest calls SetUp after construction is complete, so the base SetUp reaches this
    // override and loads the scene of controls in place of the probe's own scene.
    std::string Scene() const override { return "ConsoleControls"; }
    void SetUp() override {
        ConsoleFixture::SetUp();
        // Must come after the base SetUp, which creates the console and sets 1/60. A step of 1/64
        // is exact in binary, so spans of seconds come out as whole frames: 0.5 s is 32 frames and
        // 0.015625 s is one.
        Print("dt 1/64");
    }
    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        for (const auto& l : rt->log.Lines()) lines.push_back(l.text);
        return lines;
    }
    // Runs the lines (each must succeed) and returns how far the probe's count moved.
    int Bumps(const std::vector<std::string>& lines) {
        // The probe is looked up afresh on both sides. If a line replaced the scene, the second
        // count would come from a new probe that starts at 0, so the lines must stay within one
        // scene.
        const int before = Probe().count;
        for (const std::string& line : lines) Print(line);
        return Probe().count - before;
    }
    // Error is for a line that cannot be carried out as written, such as a wrong name or number. A
    // well-formed line whose press or expectation does not hold gives Failed, which this helper
    // does not accept. Only a fragment of the message is compared.
    void ExpectError(const std::string& line, const std::string& fragment) {
        const Console::Result r = Run(line);
        EXPECT_EQ(r.status, Status::Error) << line;
        EXPECT_NE(r.message.find(fragment), std::string::npos) << line << ": " << r.message;
    }
};

// ---------------------------------------------------------------- the pointer

TEST_F(ConsoleCommands, TapsAndClicksReachOnlyTheTopmostShownControl) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int bumps;
    };
    // The cases run one after another in the same world, so each that starts with a touch also
    // releases it; a touch left down would reach into the next case. Bumps are differences, so
    // earlier presses do not add up. The popup's own button counts 2 where the others count 1,
    // which shows which button was hit.
    const std::vector<Case> cases = {
        {"a tap on a button", {"tap 0 0"}, 1},
        {"a tap on its caption, which lets the pointer through", {"tap 0.4 -0.4"}, 1},
        {"a click on a button", {"click 0 0"}, 1},
        {"a tap on a button under a popup", {"tap -2 0"}, 0},
        {"a click on a button under a popup", {"click -2 0"}, 0},
        {"a tap on a hidden button", {"tap 2 0"}, 0},
        {"a tap on a button that is not interactable", {"tap 2 3.9"}, 0},
        {"a tap on the popup's own button", {"tap -1.25 0.75"}, 2},
        {"a touch released on the button it began on",
         {"touch 0 0", "frames 2", "move 0.3 0.3", "release"},
         1},
        {"a touch dragged off the button", {"touch 0 0", "move 3 3", "release"}, 0},
        {"a touch that began elsewhere", {"touch 3 3", "move 0 0", "release"}, 0},
        {"tap-on aims at a world object, not a control", {"tap-on ConsoleProbe"}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Bumps(c.lines), c.bumps) << c.what;
}

TEST_F(ConsoleCommands, TheGameStillSeesTheTouchesAndClicksThatPressedAButton) {
    // The probe logged its start while the scene loaded; clearing leaves just the lines that the
    // two commands cause.
    rt->log.Clear();
    Print("tap 0 0");
    Print("click 0 0");
    // The probe logs at most one touch line per update, so a tap spans two frames, with phases 0
    // and 3. World (0, 0) is the screen's centre, hence pixel (360, 640) in every line.
    EXPECT_EQ(Logged(), (std::vector<std::string>{"touch 0 360 640", "touch 3 360 640", "click 360 640"}));
    // The tap and the click count once each, though the game saw them as input too: a control does
    // not swallow what presses it.
    EXPECT_EQ(Probe().count, 2);
    EXPECT_FALSE(rt->world.Find("Canvas/Open")->Get<Button>()->pressed);
}

TEST_F(ConsoleCommands, ATouchPressesBeforeItsFirstFrameAndTheButtonLooksPressedWhileOverIt) {
    // The reference stays good through the test because no line replaces the scene or destroys the
    // button.
    Button& open = *rt->world.Find("Canvas/Open")->Get<Button>();
    Print("touch 0 0");
    EXPECT_TRUE(open.pressed);
    Print("move 3 3");
    EXPECT_FALSE(open.pressed);
    // Coming back over the button where the touch began makes it look pressed again, so the
    // release below counts as one press even though the finger had left in between.
    Print("move 0.2 0");
    EXPECT_TRUE(open.pressed);
    Print("release");
    EXPECT_FALSE(open.pressed);
    EXPECT_EQ(Probe().count, 1);
}

TEST_F(ConsoleCommands, SlidersFollowATouchDragAndClampAtTheirEnds) {
    // The track is 4 units long and the values run from 0 to 10, so x = -1 gives (-1 + 2) / 4 * 10
    // = 2.5 and x = 1 gives 7.5. At x = 9 the value stops at 10, and at x = -2.2 it stops at 0.
    // The order matters: the first four lines are one touch, and each expected value builds on the
    // state the line before it left.
    const std::vector<std::pair<std::string, float>> steps = {
        {"touch -1 -3.8", 2.5f}, {"move 1 -5", 7.5f},  // far below the track: the drag goes on
        {"move 9 -3.8", 10},     {"release", 10},     {"tap -3 0", 10},  // a press elsewhere leaves it alone
        {"tap -2.2 -3.8", 0},  // beside the track, within the knob's reach
    };
    for (const auto& [line, value] : steps) {
        Print(line);
        EXPECT_NEAR(Probe().slider->value, value, 0.01f) << line;
    }
}

TEST_F(ConsoleCommands, AControlPressedWhenTheSceneIsReplacedIsForgotten) {
    // The touch goes down on Open in the first scene. The new copy of the scene has an Open at the
    // same point, so a press remembered by place or path would wrongly fire there on release.
    Print("touch 0 0");
    Print("scene ConsoleControls");
    Print("release");
    // This reads the new scene's probe, whose count began at 0, so any press carried over the
    // change would show as 1.
    EXPECT_EQ(Probe().count, 0);
}

// ---------------------------------------------------------------- buttons by name

TEST_F(ConsoleCommands, PressFailsWithoutClickingWhenAPlayerCouldNotPress) {
    // Failed messages repeat the whole line, then give the reason. The covered button's centre is
    // in pixels: world x -2 is 200 px left of the centre at 360, which gives 160, and world y 0
    // gives 640.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"press Canvas/Covered",
         "press Canvas/Covered failed: the button is covered by 'Canvas/Popup' at its centre (160, 640)"},
        {"press Canvas/Hidden", "press Canvas/Hidden failed: the button is hidden"},
        {"press Canvas/Dim", "press Canvas/Dim failed: the button is not interactable"},
        {"press Canvas/Popup/Gone", "press Canvas/Popup/Gone failed: the button is hidden"},
    };
    for (const auto& [line, message] : cases) {
        const Console::Result r = Run(line);
        EXPECT_EQ(r.status, Status::Failed) << line;
        EXPECT_EQ(r.message, message);
    }
    // A refused press must not run the button's listeners, so the count has not moved after four
    // failures.
    EXPECT_EQ(Probe().count, 0);
    // Open adds 1 and the popup's Close adds 2, so 3 shows that a press by name runs everything
    // bound to the button.
    EXPECT_EQ(Bumps({"press Canvas/Open", "press Canvas/Popup/Close"}), 3);
    Print("set ConsoleProbe.target.activeSelf false");  // the popup goes: the button is free
    // Pressing by name and tapping at (-2, 0) were both stopped by the popup; with it inactive
    // each adds 1.
    EXPECT_EQ(Bumps({"press Canvas/Covered", "tap -2 0"}), 2);
}

TEST_F(ConsoleCommands, PressInPressesTheButtonOnOrBelowWhatAnAddressNames) {
    struct Case {
        std::string line;
        Status status;
        int bumps;
        std::string message;
    };
    // Failed means the address led to a button that a player could not press. Error means it led
    // to no button at all: a field that is no object, an empty reference, an object without a
    // button, or an unknown name.
    const std::vector<Case> cases = {
        {"press-in ConsoleProbe.target", Status::Ok, 2, ""},  // the first shown button in the popup
        {"press-in ConsoleProbe.items[0]", Status::Ok, 1, ""},
        {"press-in Button#0", Status::Ok, 1, ""},  // a component names its object
        {"press-in ConsoleProbe.items[1]", Status::Failed, 0,
         "press-in ConsoleProbe.items[1] failed: the button is hidden"},
        {"press-in ConsoleProbe.items[2]", Status::Failed, 0,
         "press-in ConsoleProbe.items[2] failed: the button is not interactable"},
        {"press-in ConsoleProbe.count", Status::Error, 0, "ConsoleProbe.count is a int, not an object"},
        {"press-in ConsoleProbe.empty", Status::Error, 0, "ConsoleProbe.empty refers to no object"},
        {"press-in ConsoleProbe", Status::Error, 0, "no Button on or below 'Probe'"},
        {"press-in ConsoleProbe.nothing", Status::Error, 0,
         "ConsoleProbe has no field or property 'nothing'"},
    };
    for (const Case& c : cases) {
        const int before = Probe().count;
        const Console::Result r = Run(c.line);
        EXPECT_EQ(r.status, c.status) << c.line;
        // Messages are compared whole, so a press that succeeds must leave its message empty.
        EXPECT_EQ(r.message, c.message) << c.line;
        EXPECT_EQ(Probe().count - before, c.bumps) << c.line;
    }
    // With the popup hidden, its first button is the one a press finds hidden.
    Print("set ConsoleProbe.target.activeSelf false");
    EXPECT_EQ(Run("press-in ConsoleProbe.target").message,
              "press-in ConsoleProbe.target failed: the button is hidden");
}

TEST_F(ConsoleCommands, ButtonsSaysWhatStopsAPress) {
    const std::string listing = Print("buttons");
    // Each expected line ends in a newline. For Canvas/Open this proves that no bracketed reason
    // follows the binding, since a reason would stand before the newline.
    for (const char* line :
         {"Canvas/Covered: ConsoleProbe.Bump [covered by 'Canvas/Popup']\n",
          "Canvas/Hidden: ConsoleProbe.Bump [hidden]\n", "Canvas/Dim: ConsoleProbe.Bump [not interactable]\n",
          "Canvas/Open: ConsoleProbe.Bump\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line << " in\n" << listing;
}

// ---------------------------------------------------------------- scenes and focus

TEST_F(ConsoleCommands, ASceneTheGameLoadsArrivesAtTheEndOfTheNextFrame) {
    EXPECT_EQ(Run("expect-scene ConsoleControls").status, Status::Ok);
    EXPECT_EQ(Run("expect-scene ConsoleOther").message,
              "expect-scene ConsoleOther failed: the scene is 'ConsoleControls'");
    // However quick or slow the background read, every round ends the same way.
    for (int round = 0; round < 5; ++round) {
        // The call only asks for the scene; the frame run by the next line is what brings it in.
        Print("call ConsoleProbe.GoToOther");
        Print("frames 1");
        EXPECT_EQ(Run("expect-scene ConsoleOther").status, Status::Ok) << round;
        // Goes back for the next round, which needs a ConsoleProbe in the scene to call. The scene
        // command takes effect without a frame between.
        Print("scene ConsoleControls");
    }
    Print("call ConsoleProbe.GoToOther");
    // At 1/64 s a frame, 0.015625 s is exactly one frame, so time given in seconds must bring the
    // scene in just as a count of frames does.
    Print("seconds 0.015625");  // one frame
    EXPECT_EQ(rt->world.SceneName(), "ConsoleOther");
}

TEST_F(ConsoleCommands, PauseAndResumeTellTheGameOnceAndCommit) {
    rt->log.Clear();
    // Five commands make three changes of state. The second pause and the second resume find the
    // game already in that state and must not reach its hook again, or the log would hold five
    // lines.
    for (const char* line : {"pause", "pause", "resume", "resume", "pause"}) Print(line);
    EXPECT_EQ(Logged(), (std::vector<std::string>{"probe paused", "probe resumed", "probe paused"}));
    EXPECT_EQ(rt->prefs->PendingChanges(), 0u);  // the pause save is in the store at once
    // The last command paused, so the hook's last write was 1; the resume before it had stored 0.
    EXPECT_EQ(Run("expect-pref ProbePaused == 1").status, Status::Ok);
}

// ---------------------------------------------------------------- events, calls and copies

TEST_F(ConsoleCommands, EventsAreRaisedAndTheirLiveListenersCounted) {
    // The probe adds itself to this event once, in Start, which has already run when the scene is
    // loaded.
    EXPECT_EQ(Print("listeners ConsoleProbe.Paid"), "listeners ConsoleProbe.Paid = 1\n");
    Print("raise ConsoleProbe.Paid");
    EXPECT_EQ(Probe().count, 1);
    EXPECT_EQ(Run("expect-listeners ConsoleProbe.Paid == 1").status, Status::Ok);
    ExpectError("raise ConsoleProbe.Gone", "ConsoleProbe has no class-wide event 'Gone'");
    ExpectError("listeners ConsoleProbe", "listeners needs Class.Event, not 'ConsoleProbe'");
    ExpectError("raise Nobody.Paid", "no component type 'Nobody'");
    // A listener whose component is gone no longer counts, and raising skips it.
    rt->world.Destroy(*rt->world.Find("Probe"));
    Print("frames 1");
    EXPECT_EQ(Run("expect-listeners ConsoleProbe.Paid == 0").status, Status::Ok);
    // The event is a static member and outlives the probe, while its listener captured the probe's
    // `this`. Raising must skip that listener rather than call into a destroyed component, and the
    // line must still succeed with nobody to tell.
    Print("raise ConsoleProbe.Paid");
}

TEST_F(ConsoleCommands, CallsPassNumbersThatFitTheOperation) {
    Print("call ConsoleProbe.Add 4");
    Print("call ConsoleProbe.Add -1");
    // 4 and then -1 make 3: the sign is read as part of the number.
    EXPECT_EQ(Probe().count, 3);
    Print("call ConsoleProbe.Place 1.5 -2");
    EXPECT_FLOAT_EQ(Probe().endPoint.x, 1.5f);
    EXPECT_FLOAT_EQ(Probe().endPoint.y, -2);
    // Total outlives this test's world; the fixture's reset of the class-wide members keeps the 7
    // from reaching the next test.
    Print("call ConsoleProbe.SetTotal 7");  // class-wide: no instance needed
    EXPECT_EQ(ConsoleProbe::Total, 7);
    // The count of numbers must match exactly, and each number must fit its parameter: 3000000000
    // is above the int32_t limit of 2147483647, and 1e39 is finite as a double but above the
    // largest float, about 3.4e38.
    const std::vector<std::pair<std::string, std::string>> errors = {
        {"call ConsoleProbe.Add", "ConsoleProbe.Add takes 1 number, not 0"},
        {"call ConsoleProbe.Add 1 2", "ConsoleProbe.Add takes 1 number, not 2"},
        {"call ConsoleProbe.Place 1", "ConsoleProbe.Place takes 2 numbers, not 1"},
        {"call ConsoleProbe.Bump 1", "ConsoleProbe.Bump takes no numbers, not 1"},
        {"call ConsoleProbe.Add 1.5",
         "number 1 of ConsoleProbe.Add must be a whole number from -2147483648 to "
         "2147483647, not '1.5'"},
        {"call ConsoleProbe.Add 3000000000", "must be a whole number from -2147483648"},
        {"call ConsoleProbe.Add many", "number 1 of ConsoleProbe.Add must be a finite number, not 'many'"},
        {"call ConsoleProbe.Place 1 1e39", "number 2 of ConsoleProbe.Place is out of range: '1e39'"},
    };
    for (const auto& [line, fragment] : errors) ExpectError(line, fragment);
    // None of the refused lines ran its operation. Had `Bump 1` ignored its extra number, the
    // count would now be 4.
    EXPECT_EQ(Probe().count, 3);
}

TEST_F(ConsoleCommands, ABindingCannotNameAnOperationThatTakesNumbers) {
    LoadContext ctx;
    ctx.file = "scenes/Probe.json";
    try {
        // Check must throw, which makes the failure below it unreachable. Add takes an int32_t,
        // and a binding has only the operation's name to give.
        Bindings::Check({"ConsoleProbe.Add"}, ctx);
        ADD_FAILURE() << "the binding was accepted";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("ConsoleProbe.Add takes numbers, which a binding cannot pass"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(ConsoleCommands, SpawnCopiesATemplateAtAWorldPointWhereContactsFindIt) {
    // The printed name is that of the new object, Spark, and not that of the template it was
    // copied from.
    EXPECT_EQ(Print("spawn ConsoleSpark 0 3.25"), "spawn ConsoleSpark = Spark\n");
    // Indexes count from 0, so #1 is the second circle collider in the world, the one that the
    // spawn brought in.
    EXPECT_EQ(Run("expect CircleCollider2D#1.y == 3.25").status, Status::Ok);
    EXPECT_EQ(Run("expect CircleCollider2D#1.tag == Spark").status, Status::Ok);
    // Spawning alone makes no contact; a frame has to run before the probe's trigger hook can log
    // it. The hook writes the contact's tag, which is why the tag is checked first.
    Print("frames 1");
    EXPECT_EQ(Run("expect-log \"probe touched Spark\"").status, Status::Ok);
    ExpectError("spawn Nowhere 0 0", "template 'Nowhere' does not load");
    ExpectError("spawn ConsoleSpark x 0", "x must be a finite number");
}

// ---------------------------------------------------------------- properties

TEST_F(ConsoleCommands, TagPictureAndTheSpellingThatAlwaysMeansTheObject) {
    // The probe has fields called tag and anim, which win over the object's properties of the same
    // name. With @ the lookup skips the component's fields and goes to its object, so `tag` reads
    // "field" and `@tag` reads "Probe".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ConsoleProbe.tag", "\"field\""},  // the component's field of that name
        {"ConsoleProbe.@tag", "\"Probe\""},
        {"ConsoleProbe.anim", "4"},
        {"ConsoleProbe.@anim.Open", "true"},
        {"ConsoleProbe.@x", "0.0"},
        {"ConsoleProbe.picture", "\"probe.svg\""},               // the object's own picture
        {"ConsoleProbe.items[0].picture", "\"ui/button.svg\""},  // an image's picture
        {"ConsoleProbe.target.@picture", "\"ui/panel.svg\""},
        {"ConsoleProbe.target.tag", "\"\""},
    };
    for (const auto& [address, value] : cases)
        EXPECT_EQ(Print("get " + address), address + " = " + value + "\n");
    Print("set ConsoleProbe.@tag Bee");
    Print("set ConsoleProbe.items[0].picture ui/other.svg");
    Print("set ConsoleProbe.@anim.Open false");
    // Setting through @ must change the object's tag and leave the component's field of that name
    // as it was.
    EXPECT_EQ(rt->world.Find("Probe")->tag, "Bee");
    EXPECT_EQ(Probe().tag, "field");
    EXPECT_EQ(rt->world.Find("Canvas/Open")->Get<Image>()->picture, "ui/other.svg");
    EXPECT_FALSE(rt->world.Find("Probe")->anim.Get("Open"));
    // The rule works the other way too: count is a field of the component, so @, which looks only
    // at the object, does not find it.
    ExpectError("get ConsoleProbe.@count", "no property 'count'");
    // Without @ the name anim means the probe's int field, which has no members to step into.
    ExpectError("get ConsoleProbe.anim.Open", "ConsoleProbe.anim is a int field");
}

// ---------------------------------------------------------------- the store, sounds and the log

TEST_F(ConsoleCommands, ExpectPrefComparesTheStoredValueExactly) {
    Print("set-pref Gold int 5");
    Print("set-pref Pace float 0.1");
    // Gold is an int, yet 5.0 equals it and 5.00001 does not. Pace holds the float nearest to 0.1,
    // which differs from the double 0.1, so it can match only if the operand is narrowed to float
    // first. A key that is missing equals nothing but `absent`, and `absent` has no order, so >
    // with it is an Error and not a Failed.
    const std::vector<std::pair<std::string, Status>> cases = {
        {"expect-pref Gold == 5", Status::Ok},
        {"expect-pref Gold == 5.0", Status::Ok},
        {"expect-pref Gold == 5.00001", Status::Failed},  // a tolerant comparison would hold
        {"expect-pref Gold > 4", Status::Ok},
        {"expect-pref Gold < 5", Status::Failed},
        {"expect-pref Pace == 0.1", Status::Ok},  // the stored float against 0.1 as a float
        {"expect-pref Pace == 0.10001", Status::Failed},
        {"expect-pref Pace < 0.2", Status::Ok},
        {"expect-pref Pace != absent", Status::Ok},
        {"expect-pref Gone == absent", Status::Ok},
        {"expect-pref Gone == 0", Status::Failed},
        {"expect-pref Gone > absent", Status::Error},
        {"expect-pref Gold == much", Status::Error},
        {"expect-pref Gold == inf", Status::Error},
        {"expect-pref Gold ~ 5", Status::Error},
    };
    for (const auto& [line, status] : cases) EXPECT_EQ(Run(line).status, status) << line;
    // A failed comparison reports what the store holds, or that it holds nothing, so a script's
    // output shows the cause.
    EXPECT_EQ(Run("expect-pref Gold == 6").message, "expect-pref Gold == 6 failed: value 5");
    EXPECT_EQ(Run("expect-pref Gone == 1").message, "expect-pref Gone == 1 failed: absent");
    EXPECT_EQ(Run("expect-pref Pace == absent").message, "expect-pref Pace == absent failed: value 0.1");
}

TEST_F(ConsoleCommands, DeletePrefRemovesAKeyFromTheStoreAtTheFramesCommit) {
    Print("set-pref Gold int 5");
    // Commits Gold first, so that the delete has a stored key to remove and not just a change
    // still waiting.
    Print("frames 1");
    Print("delete-pref Gold");
    // Deleting a key that was never set must succeed, as Print demands Ok.
    Print("delete-pref NeverThere");
    // The key already reads as absent before the frame that commits the deletion.
    EXPECT_EQ(Print("pref Gold"), "pref Gold = absent\n");
    Print("frames 1");
    EXPECT_EQ(rt->prefs->PendingChanges(), 0u);
    EXPECT_FALSE(rt->prefs->HasKey("Gold"));
}

TEST_F(ConsoleCommands, LogLinesAreCountedAndPlaysCleared) {
    EXPECT_EQ(Run("expect-log-count \"probe started\" == 1").status, Status::Ok);
    EXPECT_EQ(Run("expect-log-count \"probe started\" > 1").message,
              "expect-log-count \"probe started\" > 1 failed: value 1");
    EXPECT_EQ(Run("expect-log-count probe == 0").status, Status::Ok);  // whole lines only
    // Loading the scene again starts a new probe, which logs its start, while the log itself
    // carries on: one line from the fixture's load and one from this make 2.
    Print("scene ConsoleControls");
    EXPECT_EQ(Run("expect-log-count \"probe started\" == 2").status, Status::Ok);
    Print("clear-log");
    EXPECT_EQ(Run("expect-log-count \"probe started\" == 0").status, Status::Ok);
    ExpectError("expect-log-count \"probe started\" == -1", "the number of lines must be a whole number");

    Print("call ConsoleProbe.Ding");
    Print("call ConsoleProbe.Ding");
    EXPECT_EQ(Print("plays ConsoleProbe"), "plays ConsoleProbe = 2\n");
    Print("clear-plays");
    EXPECT_EQ(Run("expect-plays ConsoleProbe == 0").status, Status::Ok);
    // Counting goes on from 0 after the clear, so a single new play gives 1 and not 3.
    Print("call ConsoleProbe.Ding");
    EXPECT_EQ(Run("expect-plays ConsoleProbe == 1").status, Status::Ok);
}

// ---------------------------------------------------------------- bounds of time

TEST_F(ConsoleCommands, TimeThatWouldNeverEndOrRunForDaysIsRefused) {
    // Limits are checked on the value as it will be used: 1e-50 becomes 0 as a float, and 1/1e-50
    // is 1e50, which a float cannot hold. At 64 frames a second, 15625000 s is exactly 10^9
    // frames, so 15625001 s is the first whole second over the bound.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"dt 1e-50", "dt must be more than 0 seconds and fit a float, not '1e-50'"},  // 0 as a float
        {"dt 1e39", "fit a float"},                                                   // infinite as a float
        {"dt inf", "dt must be a finite number"},
        {"dt nan", "dt must be a finite number"},
        {"dt 1/0", "dt must be more than 0 seconds"},
        {"dt 1/1e-50", "fit a float"},
        {"seconds inf", "the seconds must be a finite number, not 'inf'"},
        {"seconds nan", "the seconds must be a finite number"},
        {"seconds 1e300", "seconds 1e300 would run more than 10^9 frames"},
        {"seconds 15625001", "would run more than 10^9 frames"},  // at 1/64 s a frame
        {"frames 1000000001", "the number of frames must be a whole number from 0 to 1000000000"},
        {"frames 99999999999", "from 0 to 1000000000"},
    };
    for (const auto& [line, fragment] : cases) ExpectError(line, fragment);
    // No refused dt replaced the step from SetUp. The seconds cases depend on this, as their frame
    // counts are worked out from it.
    EXPECT_FLOAT_EQ(rt->world.clock.FixedFrameTime(), 1.0f / 64);
    // A refused span runs no frames at all, not even up to the limit.
    EXPECT_EQ(Probe().updates, 0);
    Print("seconds 0.5");
    EXPECT_EQ(Probe().updates, 32);
}

}  // namespace
}  // namespace hf::test
