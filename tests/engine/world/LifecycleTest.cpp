// Objects and components through their lives: creation, start, per-frame step, hiding,
// removal, handles, template copies and scene loading in the background.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/scene/Codecs.h"
#include "support/EngineWorld.h"

namespace {

// The order of the entries is what the tests compare. Probes made by templates and scenes write
// here too, without the test holding a pointer to them, which is why this is not a member of the
// fixture.
std::vector<std::string> trace;

// Writes every hook it hears into `trace` as "Object.Hook".
class ProbeLife : public hf::Component {
    HF_COMPONENT(ProbeLife)
public:
    hf::Handle<hf::GameObject> other;
    hf::TemplateRef spawn;
    int32_t value = 0;
    // Set by a test to act from inside a hook, in the middle of a frame. They run after the hook
    // has been noted, so whatever they cause appears behind it in the trace.
    std::function<void(ProbeLife&)> onStart, onUpdate, onDestroy;
    int updates = 0;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update(float) override {
        // Counted before the callback runs, so onUpdate sees 1 in the first step, and tests use
        // that to act in one chosen frame.
        ++updates;
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnTriggerEnter(const hf::Contact&) override { Note("Enter"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void Ping() { Note("Ping"); }
    // Runs up to the first co_await as soon as it is started, so "routine" falls inside the
    // caller's own step. "next" comes after the steps of the following frame, and "end" closes
    // that same frame, after the trigger contacts.
    hf::Routine Flow() {
        Note("routine");
        co_await hf::NextFrame{};
        Note("next");
        co_await hf::EndOfFrame{};
        Note("end");
    }
    void Note(const char* hook) { trace.push_back(gameObject().name + "." + hook); }
};

// The described fields can be filled from template and scene data, and Ping can be called by name,
// as Invoke does. The callbacks and the step count are left out, so only test code touches them.
HF_DESCRIBE(ProbeLife, b) {
    HF_FIELD(b, other);
    HF_FIELD(b, spawn);
    HF_FIELD(b, value);
    HF_OP(b, Ping);
}

// Adds a ProbeLife to its own object when it wakes.
class ProbeGrow : public hf::Component {
    HF_COMPONENT(ProbeGrow)
public:
    // The component list grows while the object is being woken, which is the case
    // ComponentAddedWhileItsObjectWakesWakesOnce needs.
    void Awake() override { gameObject().Add<ProbeLife>(); }
};

HF_DESCRIBE(ProbeGrow, b) {}

// A frame check that writes "check" into `trace` each time it runs.
class ProbeCheck : public hf::World::FrameCheck {
public:
    explicit ProbeCheck(hf::World&) {}
    void Run() override { trace.emplace_back("check"); }
};

using hf::test::TestOptions;

class Lifecycle : public hf::test::WorldTest {
protected:
    void SetUp() override {
        // Registered by name before any test loads a template or a scene that holds these
        // components.
        hf::Types().Add(ProbeLife::StaticType());
        hf::Types().Add(ProbeGrow::StaticType());
        trace.clear();
    }
    void TearDown() override { trace.clear(); }

    ProbeLife& Make(const std::string& name, hf::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent).Add<ProbeLife>();
    }
    // Runs one frame and returns what it traced.
    std::vector<std::string> Frame() {
        // Drops what creation or SetActive noted since the last frame, so the result holds this
        // frame's hooks only. Tests that care about the earlier ones read `trace` before calling
        // this.
        trace.clear();
        world.Frame();
        // Hands the lines over and leaves `trace` empty, so hooks called after the frame can be
        // checked on their own.
        return std::exchange(trace, {});
    }
};

using Lines = std::vector<std::string>;

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeTheFirstUpdate) {
    Make("A");
    // Both hooks have run by the time Make returns; only Start waits for a frame.
    EXPECT_EQ(trace, (Lines{"A.Awake", "A.OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"A.Start", "A.Update"}));
    EXPECT_EQ(Frame(), (Lines{"A.Update"}));
}

// Steps 2 to 7 of one frame: starts, timers, per-frame steps and then the frame checks,
// next-frame routines, trigger contacts, end-of-frame routines, removals.
TEST_F(Lifecycle, OneFrameInOrder) {
    world.FrameCheckFor<ProbeCheck>(&trace);
    ProbeLife& a = Make("A");
    ProbeLife& b = Make("B");
    a.gameObject().Add<hf::BoxCollider2D>();
    b.gameObject().Add<hf::BoxCollider2D>();
    // Keeps the two colliders apart in the first frame. The second frame moves B to 0.5, and the
    // Enter lines show up only then.
    b.gameObject().position.x = 10;
    hf::Handle<hf::GameObject> c;
    a.onUpdate = [&](ProbeLife& self) {
        if (self.updates == 1) {
            ProbeLife& made = Make("C");
            // A timer with no delay set in Start fires in the same frame, because timers follow
            // the starts: C.Ping comes directly after C.Start and before the steps.
            made.onStart = [](ProbeLife& p) { p.Invoke("Ping", 0); };
            c = &made.gameObject();
            self.StartRoutine(self.Flow());
        } else if (self.updates == 2) {
            b.gameObject().position.x = 0.5f;
            // C is marked during A's step, yet it still takes its own step later in this frame.
            // Its OnDisable and OnDestroy come last, even after the end-of-frame routine.
            world.Destroy(*c);
        }
    };
    EXPECT_EQ(Frame(), (Lines{"A.Start", "B.Start", "A.Update", "C.Awake", "C.OnEnable", "A.routine",
                              "B.Update", "check"}));
    EXPECT_EQ(Frame(), (Lines{"C.Start", "C.Ping", "A.Update", "B.Update", "C.Update", "check", "A.next",
                              "A.Enter", "B.Enter", "A.end", "C.OnDisable", "C.OnDestroy"}));
}

TEST_F(Lifecycle, ObjectMadeDuringAnUpdateStartsInTheNextFrame) {
    ProbeLife& a = Make("A");
    a.onUpdate = [this](ProbeLife& self) {
        if (self.updates == 1) Make("B");
    };
    Make("C");  // made before B: per-frame steps run in creation order
    EXPECT_EQ(Frame(), (Lines{"A.Start", "C.Start", "A.Update", "B.Awake", "B.OnEnable", "C.Update"}));
    // B starts ahead of the steps but steps last, since C was created before it.
    EXPECT_EQ(Frame(), (Lines{"B.Start", "A.Update", "C.Update", "B.Update"}));
}

TEST_F(Lifecycle, ObjectMadeDuringAStartStartsInTheSameFrame) {
    // Starts made necessary by another start are handled in the same pass, so B is ready when the
    // steps begin. Compare the test above, where creation during a step is too late for that.
    Make("A").onStart = [this](ProbeLife&) { Make("B"); };
    EXPECT_EQ(Frame(), (Lines{"A.Start", "B.Awake", "B.OnEnable", "B.Start", "A.Update", "B.Update"}));
}

TEST_F(Lifecycle, HiddenObjectWakesAndStartsWhenShown) {
    hf::GameObject& parent = world.CreateObject("P");
    parent.SetActive(false);
    // Adding a component under a hidden parent calls no hook at all; Awake is held back until the
    // object is first shown.
    ProbeLife& child = Make("C", &parent);
    EXPECT_FALSE(child.gameObject().ActiveInHierarchy());
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Frame().empty());

    parent.SetActive(true);
    EXPECT_EQ(trace, (Lines{"C.Awake", "C.OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"C.Start", "C.Update"}));

    // Hidden again: no steps; shown again: enabled once more, never awoken or started twice.
    parent.SetActive(false);
    EXPECT_EQ(Frame(), Lines{});
    parent.SetActive(true);
    EXPECT_EQ(Frame(), (Lines{"C.Update"}));
}

TEST_F(Lifecycle, ComponentAddedWhileItsObjectWakesWakesOnce) {
    hf::GameObject& o = world.CreateObject("G");
    o.SetActive(false);
    o.Add<ProbeGrow>();
    // Waking reaches ProbeGrow, which adds a ProbeLife to the object in the middle of it. The new
    // component could be woken both by being added and by the waking already under way, so the
    // test expects exactly one Awake and one OnEnable.
    o.SetActive(true);
    EXPECT_EQ(trace, (Lines{"G.Awake", "G.OnEnable"}));
    EXPECT_EQ(Frame(), (Lines{"G.Start", "G.Update"}));
}

TEST_F(Lifecycle, HidingCallsOnDisableAndStopsTheSteps) {
    ProbeLife& a = Make("A");
    Frame();
    trace.clear();
    a.gameObject().SetActive(false);
    EXPECT_EQ(trace, (Lines{"A.OnDisable"}));
    EXPECT_TRUE(Frame().empty());
    a.gameObject().SetActive(true);
    EXPECT_EQ(trace, (Lines{"A.OnEnable"}));
}

TEST_F(Lifecycle, HiddenBeforeItsFirstFrameStartsOnlyWhenShown) {
    ProbeLife& a = Make("A");
    // A has already been woken by Make, so hiding it here leaves only its Start outstanding.
    // Showing it must not lose that start.
    a.gameObject().SetActive(false);
    EXPECT_TRUE(Frame().empty());
    a.gameObject().SetActive(true);
    trace.clear();
    EXPECT_EQ(Frame(), (Lines{"A.Start", "A.Update"}));
}

TEST_F(Lifecycle, DisabledComponentStartsOnceEnabled) {
    ProbeLife& a = Make("A");
    a.enabled = false;
    // Two frames pass to show that the start stays pending for a disabled component, however often
    // it is passed over.
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());
    a.enabled = true;
    EXPECT_EQ(Frame(), (Lines{"A.Start", "A.Update"}));
}

TEST_F(Lifecycle, ReparentingUnderAHiddenParentHides) {
    hf::GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    ProbeLife& a = Make("A");
    ProbeLife& b = Make("B", &a.gameObject());
    Frame();
    trace.clear();
    // Hiding spreads from the parent down, A before B. Removal goes the other way, with the
    // children first.
    a.gameObject().SetParent(&hidden);
    EXPECT_FALSE(a.gameObject().ActiveInHierarchy());
    EXPECT_FALSE(b.gameObject().ActiveInHierarchy());
    EXPECT_EQ(trace, (Lines{"A.OnDisable", "B.OnDisable"}));
    a.gameObject().SetParent(nullptr);
    EXPECT_TRUE(b.gameObject().ActiveInHierarchy());
}

TEST_F(Lifecycle, RemovalTakesEffectAtTheEndOfTheFrame) {
    ProbeLife& a = Make("A");
    ProbeLife& child = Make("Child", &a.gameObject());
    ProbeLife& b = Make("B");
    // Three handles watch one removal: the object, its component and a component on its child.
    // Destroying the parent must empty them all.
    hf::Handle<hf::GameObject> obj(&a.gameObject());
    hf::Handle<ProbeLife> comp(&a);
    hf::Handle<ProbeLife> childComp(&child);
    b.onUpdate = [&](ProbeLife&) {
        world.Destroy(*obj);
        EXPECT_TRUE(obj);  // still here for the rest of the frame
        // A marked object can no longer be found by name, although handles to it still hold until
        // the frame ends.
        EXPECT_EQ(world.Find("A"), nullptr);
    };
    // A steps before B destroys it; the removal (children first) closes the frame.
    EXPECT_EQ(Frame(), (Lines{"A.Start", "Child.Start", "B.Start", "A.Update", "Child.Update", "B.Update",
                              "Child.OnDisable", "Child.OnDestroy", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(childComp);
    EXPECT_EQ(comp.Get(), nullptr);
    const hf::Handle<hf::GameObject> copy = obj;
    EXPECT_FALSE(copy);
    // The callback dereferences `obj`, which is empty now, so it must be gone before the next
    // frame steps B.
    b.onUpdate = nullptr;
    EXPECT_EQ(Frame(), (Lines{"B.Update"}));
    EXPECT_EQ(world.AllComponents().size(), 1u);
}

// Removals leave gaps in the world's lists that are closed up later: whatever the state of the
// lists, the steps run in creation order, FindAll lists creation order, and a class without a
// step of its own is never in the frame's pass.
TEST_F(Lifecycle, ManyRemovalsKeepStepsAndListsInCreationOrder) {
    EXPECT_TRUE(ProbeLife::StaticType().steps);
    EXPECT_FALSE(ProbeGrow::StaticType().steps);
    std::vector<hf::Handle<ProbeLife>> probes;
    // Each turn makes two objects, so 400 in all, and both carry a ProbeLife: P0 directly and
    // Still0 through ProbeGrow. Only the P objects are removed, and the Still ones remain as fixed
    // points between the gaps.
    for (int i = 0; i < 200; ++i) {
        probes.emplace_back(&Make("P" + std::to_string(i)));
        world.CreateObject("Still" + std::to_string(i)).Add<ProbeGrow>();  // and the probe it grows
    }
    Frame();
    // Every third one goes, a few per frame, some frames with none: more than enough gaps for
    // the lists to be closed up in between.
    for (int round = 0; round < 12; ++round) {
        // The ones removed in a frame still step in it: the removals come after the steps.
        Lines expected;
        for (int i = 0; i < 200; ++i) {
            if (probes[static_cast<size_t>(i)]) expected.push_back("P" + std::to_string(i) + ".Update");
            expected.push_back("Still" + std::to_string(i) + ".Update");  // the grown probe
        }
        // Steps of 6 keep the remainder by 3, so only rounds 0, 3, 6 and 9 can match. Round 0
        // removes 0, 6, up to 198 (34 objects) and round 3 removes 3, 9, up to 195 (33). Rounds 6
        // and 9 meet only emptied handles, so 133 of the 200 are left.
        for (int i = round; i < 200; i += 6)
            if (i % 3 == 0 && probes[static_cast<size_t>(i)])
                world.Destroy(probes[static_cast<size_t>(i)]->gameObject());
        const Lines steps = Frame();
        // The removal hooks follow the steps, so the trace may be longer than expected and only
        // its front is compared. A shorter one has to stop the test here, or the iterator below
        // would run past the end.
        ASSERT_GE(steps.size(), expected.size());
        EXPECT_EQ(Lines(steps.begin(), steps.begin() + static_cast<long>(expected.size())), expected)
            << round;
    }
    std::vector<hf::Component*> live;
    for (const auto& p : probes)
        if (p) live.push_back(p.Get());
    std::vector<hf::Component*> found;
    // The grown probes are of the same class; the first letter of the name separates "P" from
    // "Still". Pointers are compared in order, so this checks the sequence as well as the
    // contents.
    for (hf::Component* c : world.FindAll(ProbeLife::StaticType()))
        if (c->gameObject().name[0] == 'P') found.push_back(c);
    EXPECT_EQ(found, live);
    EXPECT_EQ(world.FindAll(ProbeLife::StaticType()).size(), live.size() + 200);
    // 133 probes and 200 Still objects make 333, and each of them carries one ProbeLife, hence the
    // same sum for both lists. Gaps must not show up as null entries either.
    EXPECT_EQ(world.Objects().size(), live.size() + 200);
    for (const auto& o : world.Objects()) EXPECT_NE(o, nullptr);
}

TEST_F(Lifecycle, RemovalAfterADelayIsATimer) {
    ProbeLife& a = Make("A");
    hf::Handle<ProbeLife> h(&a);
    world.Destroy(a.gameObject(), 1.0f);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(h);
    // The delay runs out in the fourth frame. Timers come before the steps and only mark the
    // object, so A still takes a last step before it goes.
    EXPECT_EQ(Frame(), (Lines{"A.Update", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, MadeAndRemovedInOneFrameNeverStarts) {
    ProbeLife& a = Make("A");
    a.onUpdate = [this](ProbeLife& self) {
        // B was woken on creation, so it gets the matching OnDisable and OnDestroy, but neither a
        // Start nor a step.
        if (self.updates == 1) world.Destroy(Make("B").gameObject());
    };
    EXPECT_EQ(Frame(), (Lines{"A.Start", "A.Update", "B.Awake", "B.OnEnable", "B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(Frame(), (Lines{"A.Update"}));
}

TEST_F(Lifecycle, HiddenObjectRemovedWithoutEverWaking) {
    hf::GameObject& o = world.CreateObject("Hidden");
    o.SetActive(false);
    o.Add<ProbeLife>();
    world.Destroy(o);
    // An object that never woke gets no OnDisable or OnDestroy either, so its removal leaves no
    // trace.
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(world.Find("Hidden"), nullptr);
}

TEST_F(Lifecycle, QuitAndPauseReachWhatHasWoken) {
    Make("A");
    hf::GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    hidden.Add<ProbeLife>();  // never woken
    ProbeLife& b = Make("B");
    b.gameObject().SetActive(false);  // woken, then hidden
    trace.clear();
    world.Pause(true);
    world.Pause(false);
    world.Quit();
    // Having woken is what counts, not being visible: B is hidden and still hears all three calls,
    // while the object named Hidden hears none. Each call goes round in creation order.
    EXPECT_EQ(trace, (Lines{"A.Pause", "B.Pause", "A.Resume", "B.Resume", "A.Quit", "B.Quit"}));
    EXPECT_TRUE(rt.app.QuitRequested());
}

// ---------------------------------------------------------------- templates

TEST_F(Lifecycle, TemplateCopiedAtAPositionRefersToItsOwnParts) {
    const hf::TemplateRef t = world.FindTemplate("EngineProbe");
    hf::GameObject& one = world.Instantiate(t, {1, 2, 0});
    hf::GameObject& two = world.Instantiate(t, {-1, 0, 0});
    // Each copy is complete before Instantiate returns, parent before child, and each object is
    // enabled right after it wakes.
    EXPECT_EQ(trace, (Lines{"EngineProbe.Awake", "EngineProbe.OnEnable", "Wing.Awake", "Wing.OnEnable",
                            "EngineProbe.Awake", "EngineProbe.OnEnable", "Wing.Awake", "Wing.OnEnable"}));
    EXPECT_FLOAT_EQ(one.position.x, 1);
    EXPECT_FLOAT_EQ(one.position.y, 2);
    hf::GameObject* wing = one.FindChild("Wing");
    ASSERT_NE(wing, nullptr);
    // The root was placed at x = 1 and the wing sits 0.5 to its side, so its world position is
    // 1.5.
    EXPECT_FLOAT_EQ(wing->WorldPosition().x, 1.5f);  // the child's offset is kept
    EXPECT_EQ(one.tag, "Probe");
    EXPECT_EQ(one.Get<ProbeLife>()->value, 7);
    // A reference inside the template is redirected to the matching part of the same copy.
    // Checking both copies shows that the second does not point at the first one's wing.
    EXPECT_TRUE(one.Get<ProbeLife>()->other.Is(wing));
    EXPECT_TRUE(two.Get<ProbeLife>()->other.Is(two.FindChild("Wing")));
    // The hidden part is copied hidden and sleeps.
    hf::GameObject* shell = one.FindChild("Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_FALSE(shell->ActiveInHierarchy());
    EXPECT_EQ(Frame(), (Lines{"EngineProbe.Start", "Wing.Start", "EngineProbe.Start", "Wing.Start",
                              "EngineProbe.Update", "Wing.Update", "EngineProbe.Update", "Wing.Update"}));
}

TEST_F(Lifecycle, TemplateThatFailsLeavesNothingBehind) {
    const size_t before = world.Objects().size();
    EXPECT_THROW(world.Instantiate(world.FindTemplate("EngineBadPart"), {}), hf::LoadError);
    // Removals take effect at the end of a frame, so one is run before counting what is left.
    Frame();
    EXPECT_EQ(world.Objects().size(), before);
    EXPECT_TRUE(world.AllComponents().empty());
}

// ---------------------------------------------------------------- scenes

TEST_F(Lifecycle, SceneLoadedInTheBackgroundReplacesTheOldOne) {
    world.LoadSceneNow("EngineSceneA");
    EXPECT_EQ(world.SceneName(), "EngineSceneA");
    // Compared with the later count to tell when a scene has arrived, and that it was exactly one.
    const uint64_t loads = world.SceneLoads();
    ASSERT_NE(world.Find("Old"), nullptr);
    hf::Handle<hf::GameObject> old(world.Find("Old"));
    Frame();

    world.LoadScene("EngineSceneB");
    Lines last;
    // The limit keeps a load that never finishes from hanging the test. The loop stops as soon as
    // the count changes, so `last` holds the trace of the very frame that brought the new scene
    // in.
    for (int i = 0; i < 5000 && world.SceneLoads() == loads; ++i) {
        last = Frame();
        if (world.SceneLoads() == loads) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(world.SceneLoads(), loads + 1);
    EXPECT_EQ(world.SceneName(), "EngineSceneB");
    EXPECT_FALSE(old);
    EXPECT_EQ(world.Find("Old"), nullptr);
    // The frame that finished the load: the old scene steps, goes, and the new one starts.
    EXPECT_EQ(last, (Lines{"Old.Update", "Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable",
                           "New.Start"}));
    ProbeLife* fresh = world.FindFirst<ProbeLife>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->other.Is(world.Find("New/Part")));
    // New was already started at the end of the frame it arrived in, so its first full frame holds
    // a step and no second Start.
    EXPECT_EQ(Frame(), (Lines{"New.Update"}));
}

// The console's `frames` and the game's tests wait for a read this way: with threads until
// it is done, without by reading the file here. Either way the scene arrives at the end of
// the next frame.
TEST_F(Lifecycle, SceneAskedForDuringAFrameArrivesAtTheEndOfTheFrameAfterItsRead) {
    world.LoadSceneNow("EngineSceneA");
    Frame();
    bool asked = false;
    world.Find("Old")->Get<ProbeLife>()->onUpdate = [&](ProbeLife&) {
        // Old steps again in the frame that delivers the scene, so the flag makes sure that the
        // request is made only once.
        if (!std::exchange(asked, true)) world.LoadScene("EngineSceneB");
    };
    const Lines arrived{"Old.Update", "Old.OnDisable", "Old.OnDestroy",
                        "New.Awake",  "New.OnEnable",  "New.Start"};
    // Both outcomes are valid: the scene is either complete when the asking frame ends or still
    // being read, and the branches below check one each.
    const Lines asking = Frame();
    if (world.SceneName() == "EngineSceneB") {
        // A thread may finish so small a file within the frame that asked; it arrived at its end.
        ASSERT_TRUE(hf::kThreads) << "without threads the file is read in a later frame";
        EXPECT_EQ(asking, arrived);
    } else {
        EXPECT_EQ(asking, (Lines{"Old.Update"}));
        EXPECT_TRUE(world.SceneLoadPending());
        // Waits without running frames, so that the single frame afterwards is the one that builds
        // the scene. The first condition ends the wait if nothing is pending any more.
        while (world.SceneLoadPending() && !world.SceneReadReady())
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        EXPECT_EQ(world.SceneName(), "EngineSceneA") << "read, but built only at a frame's end";
        EXPECT_EQ(Frame(), arrived);
    }
    EXPECT_FALSE(world.SceneLoadPending());
    EXPECT_EQ(world.SceneName(), "EngineSceneB");
    EXPECT_EQ(Frame(), (Lines{"New.Update"}));
}

TEST_F(Lifecycle, SceneLoadedFromInsideAFrameReplacesTheOldOneAtItsEnd) {
    world.LoadSceneNow("EngineSceneA");
    hf::Handle<hf::GameObject> old(world.Find("Old"));
    Make("Later");
    Frame();
    old->Get<ProbeLife>()->onUpdate = [this](ProbeLife&) {
        // A missing scene is reported to the caller straight away, even inside a frame, and does
        // not get in the way of the next request.
        EXPECT_THROW(world.LoadSceneNow("EngineNoSuchScene"), hf::LoadError);  // read at once
        world.LoadSceneNow("EngineSceneB");
        // The good scene has been asked for but not swapped in: the object whose callback is
        // running belongs to the old scene and has to last until the frame ends.
        EXPECT_EQ(world.SceneName(), "EngineSceneA");
    };
    // Later still takes its step after the request. It goes along with Old although it was made by
    // the test and not by the scene file.
    EXPECT_EQ(Frame(),
              (Lines{"Old.Update", "Later.Update", "Old.OnDisable", "Old.OnDestroy", "Later.OnDisable",
                     "Later.OnDestroy", "New.Awake", "New.OnEnable", "New.Start"}));
    EXPECT_FALSE(old);
    EXPECT_EQ(world.SceneName(), "EngineSceneB");
    EXPECT_EQ(Frame(), (Lines{"New.Update"}));
}

TEST_F(Lifecycle, ObjectsMadeWhileTheSceneGoesGoWithIt) {
    world.LoadSceneNow("EngineSceneA");
    // Creates an object in the middle of the old scene's removal. It must not survive into the new
    // scene, whose single root is all that may remain.
    world.Find("Old")->Get<ProbeLife>()->onDestroy = [this](ProbeLife&) { Make("Straggler"); };
    world.LoadSceneNow("EngineSceneB");
    EXPECT_EQ(world.Find("Straggler"), nullptr);
    EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(Lifecycle, SceneThatFailsInTheBackgroundKeepsTheOldOne) {
    world.LoadSceneNow("EngineSceneA");
    world.LoadScene("EngineNoSuchScene");
    // A failed load also clears the pending state, which is what ends this loop; the count is only
    // a limit against hanging.
    for (int i = 0; i < 5000 && world.SceneLoadPending(); ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(world.SceneLoadPending());
    EXPECT_EQ(world.SceneName(), "EngineSceneA");
    EXPECT_NE(world.Find("Old"), nullptr);
    bool named = false;
    // LoadScene has returned long before the read fails, so there is no caller left to throw to.
    // The failure has to appear in the log as an error that names the scene.
    for (const auto& line : rt.log.Lines())
        named |= line.error && line.text.find("EngineNoSuchScene") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
