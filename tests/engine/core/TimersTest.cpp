// Timers by name: delayed and repeating calls of a component's operations, fired in frame
// step 3, earliest first.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/Codecs.h"
#include "support/EngineWorld.h"

namespace {

// Arms timers by operation name on a probe component, runs the world frame by frame and compares
// which calls came in which frame. Fired operations append their name and the frame number to this
// shared list, which running frames hands back and empties. When a timer is armed matters as much
// as its delay, so the probe can arm from a Start or first Update hook, or from an operation that
// is itself fired by a timer.
std::vector<std::string> calls;

class ProbeTimer : public hf::Component {
    HF_COMPONENT(ProbeTimer)
public:
    std::function<void(ProbeTimer&)> onStart, onFirstUpdate;
    bool updated = false;

    void Start() override {
        if (onStart) onStart(*this);
    }
    void Update(float) override {
        if (!updated && onFirstUpdate) onFirstUpdate(*this);
        updated = true;
    }
    void Note(const char* what) {
        calls.push_back(std::string(what) + "@" + std::to_string(world().clock.FrameCount()));
    }
    void Tick() { Note("Tick"); }
    void Tock() { Note("Tock"); }
    // Arms itself anew on each call, so it goes on until cancelled; a test using it must limit its
    // frames or cancel.
    void Again() {
        Note("Again");
        Invoke("Again", 0);
    }
    // Takes no arguments, so a timer can call it by name and a repeating timer gets armed from
    // inside a timer call.
    void StartTicking() { InvokeRepeating("Tick", 0, 0.5f); }
    void Stop() {
        Note("Stop");
        CancelInvoke();
    }
};

// Timers find an operation by the name given here; the strings passed to Invoke have to match
// these entries.
HF_DESCRIBE(ProbeTimer, b) {
    HF_OP(b, Tick);
    HF_OP(b, Tock);
    HF_OP(b, Again);
    HF_OP(b, Stop);
    HF_OP(b, StartTicking);
}

using hf::test::TestOptions;

using Calls = std::vector<std::string>;

class Timers : public hf::test::WorldTest {
protected:
    ProbeTimer* probe = nullptr;

    void SetUp() override {
        hf::Types().Add(ProbeTimer::StaticType());
        probe = &world.CreateObject("Timed").Add<ProbeTimer>();
        calls.clear();
    }
    Calls Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame();
        return std::exchange(calls, {});
    }
};

// The moment of arming within the frame: before frame 1, in the first Start, in the first Update,
// or inside a timer call in frame 1.
enum class ArmedIn { Setup, Start, Update, Timer };

struct ArmCase {
    const char* name;
    ArmedIn where;
    float delay;
    float period;    // < 0: once
    Calls expected;  // over six frames of 0.25 s
};

class TimerArming : public Timers, public ::testing::WithParamInterface<ArmCase> {};

TEST_P(TimerArming, FiresInTheFramesOfTheFrameOrder) {
    const ArmCase& c = GetParam();
    auto arm = [c](ProbeTimer& p) {
        if (c.period < 0)
            p.Invoke("Tick", c.delay);
        else
            p.InvokeRepeating("Tick", c.delay, c.period);
    };
    if (c.where == ArmedIn::Setup) arm(*probe);
    if (c.where == ArmedIn::Start) probe->onStart = arm;
    if (c.where == ArmedIn::Update) probe->onFirstUpdate = arm;
    // This case does not go through arm: StartTicking has its own delay of 0 and period of 0.5, so
    // the delay and period in the table row must be kept equal to those by hand.
    if (c.where == ArmedIn::Timer) probe->Invoke("StartTicking", 0.25f);  // fires in frame 1
    EXPECT_EQ(Run(6), c.expected);
}

// With 0.25 s frames, frame n stands at n * 0.25 s. Start comes before the timer step and Update
// after it, so a zero delay fires in frame 1 from the one and in frame 2 from the other. Repeating
// from an Update at 0.25 s: the call due at 0.25 fires in frame 2, the next are due at 0.75 and
// 1.25, frames 3 and 5. With a delay of 0.75 and a period of 1, the second call is due at 1.75, in
// frame 7, past the six that are run.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerArming,
    ::testing::Values(
        ArmCase{"DelayedBeforeTheFirstFrame", ArmedIn::Setup, 0.5f, -1, {"Tick@2"}},
        ArmCase{"ZeroDelayInAStartFiresThatFrame", ArmedIn::Start, 0, -1, {"Tick@1"}},
        ArmCase{"ZeroDelayInAnUpdateFiresNextFrame", ArmedIn::Update, 0, -1, {"Tick@2"}},
        ArmCase{"DelayedInAnUpdate", ArmedIn::Update, 0.5f, -1, {"Tick@3"}},
        ArmCase{"RepeatingFromAStart", ArmedIn::Start, 0, 0.5f, {"Tick@1", "Tick@3", "Tick@5"}},
        // The period runs from the time the call was due, so a first call that had to wait
        // for the next frame does not push the later ones back.
        ArmCase{"RepeatingFromAnUpdate", ArmedIn::Update, 0, 0.5f, {"Tick@2", "Tick@3", "Tick@5"}},
        ArmCase{"RepeatingFromATimerCall", ArmedIn::Timer, 0, 0.5f, {"Tick@2", "Tick@3", "Tick@5"}},
        ArmCase{"RepeatingWithADelay", ArmedIn::Setup, 0.75f, 1.0f, {"Tick@3"}},
        // A period shorter than the frame still fires once a frame.
        ArmCase{"PeriodShorterThanAFrame",
                ArmedIn::Setup,
                0,
                0.1f,
                {"Tick@1", "Tick@2", "Tick@3", "Tick@4", "Tick@5", "Tick@6"}}),
    [](const ::testing::TestParamInfo<ArmCase>& i) { return std::string(i.param.name); });

TEST_F(Timers, EarliestFiresFirstAndEqualTimesInArmingOrder) {
    probe->Invoke("Tock", 0.2f);
    probe->Invoke("Tick", 0.1f);
    probe->Invoke("Again", 0.2f);  // same time as Tock, armed later
    // One-second frames make all three timers due in frame 1, so only their due times and arming
    // order decide the sequence.
    world.clock.SetFixedFrameTime(1);
    world.Frame();
    EXPECT_EQ(std::exchange(calls, {}), (Calls{"Tick@1", "Tock@1", "Again@1"}));
    // Again has armed itself once more during the frame, so a timer is still pending here.
    probe->CancelInvoke();
}

TEST_F(Timers, ReArmingFromInsideTheCallWaitsForTheNextFrame) {
    probe->Invoke("Again", 0);
    EXPECT_EQ(Run(3), (Calls{"Again@1", "Again@2", "Again@3"}));
    EXPECT_TRUE(probe->IsInvoking());
}

TEST_F(Timers, CancelAllStopsEveryTimerOfTheComponent) {
    probe->InvokeRepeating("Tick", 0, 0.25f);
    probe->Invoke("Tock", 0.5f);
    EXPECT_EQ(Run(1), (Calls{"Tick@1"}));
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_EQ(Run(4), Calls{});
}

// Both timers are due in the one-second frame 1, but Stop at 0.1 cancels Tick at 0.2 before its
// turn comes. The second frame shows that Tick was dropped, not put off.
TEST_F(Timers, CancelledFromAnEarlierCallOfTheSamePass) {
    probe->Invoke("Stop", 0.1f);
    probe->Invoke("Tick", 0.2f);
    world.clock.SetFixedFrameTime(1);
    EXPECT_EQ(Run(2), (Calls{"Stop@1"}));
}

// The destroyed object lasts to the end of frame 1, so its timer still fires there once; from
// frame 2 on only the other component's timer is left.
TEST_F(Timers, DieWithTheirComponentAndOthersGoOn) {
    ProbeTimer& other = world.CreateObject("Other").Add<ProbeTimer>();
    probe->InvokeRepeating("Tick", 0, 0.25f);
    other.InvokeRepeating("Tock", 0, 0.25f);
    world.Destroy(probe->gameObject());
    EXPECT_EQ(Run(2), (Calls{"Tick@1", "Tock@1", "Tock@2"}));
}

TEST_F(Timers, UnknownOperationIsLoggedAndArmsNothing) {
    probe->Invoke("NoSuchOperation", 0);
    EXPECT_FALSE(probe->IsInvoking());
    EXPECT_TRUE(rt.log.Contains("Timer names no operation of ProbeTimer: NoSuchOperation"));
}

}  // namespace
