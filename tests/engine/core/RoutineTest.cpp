// Routines: coroutines that wait for the next frame, the end of the frame (always, or when a
// condition holds there) or a condition, and end with their component or when its object hides.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Component.h"
#include "engine/scene/Codecs.h"
#include "support/EngineWorld.h"

namespace {

// Drives coroutines through whole world frames and compares the exact sequence of steps they leave
// behind. Probe components and their coroutines write into this one list, stamped with the frame
// number, so an expected list fixes both the order within a frame and the frame itself. Tests
// start a routine either directly, before frame 1, or through a hook the probe calls in its Start
// or first Update. The list and the destruction counter outlive a single test, so the fixture has
// to reset both.
std::vector<std::string> steps;
int framesDestroyed = 0;

// Counts coroutine frames that were destroyed (finished or stopped).
struct FrameGuard {
    ~FrameGuard() { ++framesDestroyed; }
};

class ProbeRoutine : public hf::Component {
    HF_COMPONENT(ProbeRoutine)
public:
    std::function<void(ProbeRoutine&)> onStart, onFirstUpdate;
    bool updated = false;
    bool ready = false;

    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update(float) override {
        Note("update");
        // The step is noted before the hook runs, so a routine started here leaves "update@1"
        // ahead of its own "a@1".
        if (!updated && onFirstUpdate) onFirstUpdate(*this);
        updated = true;
    }
    void Note(const std::string& what) {
        steps.push_back(what + "@" + std::to_string(world().clock.FrameCount()));
    }

    hf::Routine Frames() {
        FrameGuard g;
        Note("a");
        co_await hf::NextFrame{};
        Note("b");
        co_await hf::NextFrame{};
        Note("c");
    }
    hf::Routine Ends() {
        FrameGuard g;
        Note("a");
        co_await hf::EndOfFrame{};
        Note("b");
        co_await hf::EndOfFrame{};
        Note("c");
    }
    hf::Routine Until() {
        FrameGuard g;
        Note("a");
        co_await hf::WaitUntil{[this] { return ready; }};
        Note("b");
    }
    hf::Routine EndWhenReady() {
        FrameGuard g;
        Note("a");
        co_await hf::EndOfFrameWhen{[this] { return ready; }};
        Note("b");
    }
    // Holds no FrameGuard, so its end does not show in framesDestroyed; the same goes for
    // StartAtTheEnd.
    hf::Routine ReadyAtTheEnd(ProbeRoutine& other) {
        co_await hf::EndOfFrame{};
        other.ready = true;
        Note("ready");
    }
    hf::Routine StartAtTheEnd(ProbeRoutine& other) {
        co_await hf::EndOfFrame{};
        other.StartRoutine(other.Ends());
    }
    // Hides its object while its own body is still running; the wait that follows is where it
    // stays, so "b" must never be noted.
    hf::Routine HideSelf() {
        FrameGuard g;
        Note("a");
        gameObject().SetActive(false);
        co_await hf::NextFrame{};
        Note("b");
    }
};

HF_DESCRIBE(ProbeRoutine, b) {}

using hf::test::TestOptions;

using Steps = std::vector<std::string>;

class Routines : public hf::test::WorldTest {
protected:
    ProbeRoutine* probe = nullptr;

    void SetUp() override {
        hf::Types().Add(ProbeRoutine::StaticType());
        probe = &world.CreateObject("Runner").Add<ProbeRoutine>();
        steps.clear();
        framesDestroyed = 0;
    }
    // Takes the steps out as it returns them, so a second call reports only its own frames, while
    // the frame numbers keep counting.
    Steps Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame();
        return std::exchange(steps, {});
    }
};

TEST_F(Routines, NextFrameResumesAfterTheUpdatesOfTheFollowingFrame) {
    probe->onFirstUpdate = [](ProbeRoutine& p) { p.StartRoutine(p.Frames()); };
    EXPECT_EQ(Run(4), (Steps{"update@1", "a@1", "update@2", "b@2", "update@3", "c@3", "update@4"}));
    EXPECT_EQ(framesDestroyed, 1);
    EXPECT_EQ(world.routines.Count(), 0u);
}

// Start comes before the first Update of frame 1, yet the updates that follow in that frame do not
// resume the routine: "b" waits for frame 2.
TEST_F(Routines, NextFrameFromAStartWaitsAFrameToo) {
    probe->onStart = [](ProbeRoutine& p) { p.StartRoutine(p.Frames()); };
    EXPECT_EQ(Run(3), (Steps{"a@1", "update@1", "update@2", "b@2", "update@3", "c@3"}));
}

// The second probe's "update@1" falls between "a@1" and "b@1", which shows that the end of the
// frame comes after every object's update. The second wait is not met by the same pass, so "c"
// comes in frame 2.
TEST_F(Routines, EndOfFrameResumesAtTheEndOfTheSameFrame) {
    world.CreateObject("Later").Add<ProbeRoutine>();  // steps after the runner
    probe->onFirstUpdate = [](ProbeRoutine& p) { p.StartRoutine(p.Ends()); };
    EXPECT_EQ(Run(2), (Steps{"update@1", "a@1", "update@1", "b@1", "update@2", "update@2", "c@2"}));
}

TEST_F(Routines, EndOfFrameWhenSleepsThroughFramesAtWhoseEndItDoesNotHold) {
    probe->onFirstUpdate = [](ProbeRoutine& p) { p.StartRoutine(p.EndWhenReady()); };
    EXPECT_EQ(Run(2), (Steps{"update@1", "a@1", "update@2"}));
    probe->ready = true;
    EXPECT_EQ(Run(2), (Steps{"update@3", "b@3", "update@4"}));
    EXPECT_EQ(framesDestroyed, 1);
}

// The condition is asked at the routine's turn: what an earlier routine of the same pass did
// counts in this frame, not the next.
TEST_F(Routines, EndOfFrameWhenSeesWhatEarlierRoutinesOfThePassDid) {
    // The routine that sets the flag is started first and so gets its turn first; "ready@1" then
    // lets "b@1" follow in the same pass.
    ProbeRoutine& later = world.CreateObject("Later").Add<ProbeRoutine>();
    probe->StartRoutine(probe->ReadyAtTheEnd(later));
    later.StartRoutine(later.EndWhenReady());
    EXPECT_EQ(Run(2), (Steps{"a@0", "update@1", "update@1", "ready@1", "b@1", "update@2", "update@2"}));
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST_F(Routines, WaitUntilResumesInTheFrameTheConditionHolds) {
    probe->StartRoutine(probe->Until());
    EXPECT_EQ(Run(2), (Steps{"a@0", "update@1", "update@2"}));
    probe->ready = true;
    EXPECT_EQ(Run(2), (Steps{"update@3", "b@3", "update@4"}));
}

// No frame is run here: starting a routine runs its body at once, and a condition that is already
// true lets it go straight through to its end.
TEST_F(Routines, WaitUntilThatAlreadyHoldsDoesNotWait) {
    probe->ready = true;
    probe->StartRoutine(probe->Until());
    EXPECT_EQ(std::exchange(steps, {}), (Steps{"a@0", "b@0"}));
    EXPECT_EQ(framesDestroyed, 1);
}

// Destroying takes effect at the end of the frame, so the object still updates and resumes once in
// frame 1. The one destroyed frame is a routine cut off before "c", not one that finished.
TEST_F(Routines, EndWithTheComponent) {
    probe->StartRoutine(probe->Frames());
    world.Destroy(probe->gameObject());
    EXPECT_EQ(Run(3), (Steps{"a@0", "update@1", "b@1"}));  // removal closes frame 1
    EXPECT_EQ(framesDestroyed, 1);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST_F(Routines, EndWhenTheObjectHidesAndStayEndedWhenShown) {
    probe->StartRoutine(probe->Frames());
    // Hiding ends the routine on the spot, before any frame runs, so the count is checked right
    // here.
    probe->gameObject().SetActive(false);
    EXPECT_EQ(framesDestroyed, 1);
    probe->gameObject().SetActive(true);
    EXPECT_EQ(Run(3), (Steps{"a@0", "update@1", "update@2", "update@3"}));
}

TEST_F(Routines, RoutineThatHidesItsOwnObjectEnds) {
    probe->StartRoutine(probe->HideSelf());
    EXPECT_EQ(framesDestroyed, 1);
    probe->gameObject().SetActive(true);
    EXPECT_EQ(Run(2), (Steps{"a@0", "update@1", "update@2"}));
}

// A routine started by another in the middle of a pass is stopped as any other.
TEST_F(Routines, ARoutineStartedDuringAPassEndsWhenItsObjectHides) {
    ProbeRoutine& other = world.CreateObject("Other").Add<ProbeRoutine>();
    probe->StartRoutine(probe->StartAtTheEnd(other));
    // The new routine runs up to its first wait inside the end-of-frame pass, and that wait is for
    // the end of frame 2: there is no "b@1".
    EXPECT_EQ(Run(1), (Steps{"update@1", "update@1", "a@1"}));
    other.gameObject().SetActive(false);
    EXPECT_EQ(Run(2), (Steps{"update@2", "update@3"}));
    // Only the stopped routine carries a guard, so the starter, which finished in frame 1, is not
    // counted.
    EXPECT_EQ(framesDestroyed, 1);
    EXPECT_EQ(world.routines.Count(), 0u);
}

TEST_F(Routines, StopAllRoutinesEndsOnlyThatComponents) {
    ProbeRoutine& other = world.CreateObject("Other").Add<ProbeRoutine>();
    probe->StartRoutine(probe->Frames());
    other.StartRoutine(other.Ends());
    probe->StopAllRoutines();
    EXPECT_EQ(framesDestroyed, 1);
    EXPECT_EQ(Run(2), (Steps{"a@0", "a@0", "update@1", "update@1", "b@1", "update@2", "update@2", "c@2"}));
}

}  // namespace
