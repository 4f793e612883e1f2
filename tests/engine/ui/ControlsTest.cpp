// Interface controls and sound sources: what a click, a drag and a hidden object do.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "engine/scene/Codecs.h"
#include "engine/ui/Controls.h"
#include "support/EngineWorld.h"

namespace {

// Probes and listeners append here in call order, so one string compare checks both which ran and
// in what sequence. It is at file scope because HitAll is static and has no instance to write to.
// It outlives each test, so SetUp has to clear it.
std::string hits;

class ProbeTarget : public hf::Component {
    HF_COMPONENT(ProbeTarget)
public:
    void Hit() { hits += gameObject().name; }
    static void HitAll() { hits += "*"; }
};

HF_DESCRIBE(ProbeTarget, b) {
    HF_OP(b, Hit);
    HF_STATIC_OP(b, HitAll);
}

// Counts what the sound device is asked to do.
struct CountingDevice : hf::AudioDevice {
    int played = 0, stopped = 0, paused = 0;
    void Play(hf::AudioSource&) override { ++played; }
    void Stop(hf::AudioSource&) override { ++stopped; }
    void Pause(hf::AudioSource&) override { ++paused; }
};

using hf::test::TestOptions;

class Controls : public ::testing::Test {
protected:
    CountingDevice audio;
    // Members are built in declaration order and destroyed in reverse, so audio must stay above
    // rt: the runtime takes the device at construction and must not outlive it.
    hf::Runtime rt{TestOptions(), audio};
    hf::World& world = rt.world;

    void SetUp() override {
        // Bindings name their class as text, "ProbeTarget.Hit", so the type is registered before a
        // test clicks anything.
        hf::Types().Add(ProbeTarget::StaticType());
        world.clock.SetFixedFrameTime(0.25f);
        hits.clear();
    }
};

TEST_F(Controls, ButtonCallsItsBindingsThenItsListeners) {
    world.CreateObject("Target").Add<ProbeTarget>();
    hf::Button& button = world.CreateObject("Button").Add<hf::Button>();
    button.onClick = {"ProbeTarget.Hit", "ProbeTarget.HitAll"};
    hf::Tracked owner;
    const int key = 0;
    button.AddListener(&owner, &key, [] { hits += "+"; });
    button.Click();
    // Hit adds its object's name, HitAll "*" and the listener "+". After the removal the second
    // click adds only "Target*".
    EXPECT_EQ(hits, "Target*+");
    // A listener has no handle of its own; the same owner and key that added it take it away
    // again.
    button.RemoveListener(&owner, &key);
    button.Click();
    EXPECT_EQ(hits, "Target*+Target*");
}

TEST_F(Controls, ButtonThatCannotBePressedDoesNothing) {
    world.CreateObject("Target").Add<ProbeTarget>();
    hf::Button& button = world.CreateObject("Button").Add<hf::Button>();
    button.onClick = {"ProbeTarget.Hit"};
    button.interactable = false;
    button.Click();
    // Set back to true so that the second click is stopped by the hidden object alone.
    button.interactable = true;
    button.gameObject().SetActive(false);
    button.Click();
    EXPECT_EQ(hits, "");
}

TEST_F(Controls, BindingWithoutALiveTargetIsLogged) {
    hf::Button& button = world.CreateObject("Button").Add<hf::Button>();
    button.onClick = {"ProbeTarget.Hit", "ProbeTarget.HitAll"};
    button.Click();
    EXPECT_EQ(hits, "*");  // the class-wide one needs no instance
    EXPECT_TRUE(rt.log.Contains("Binding finds no live ProbeTarget: ProbeTarget.Hit"));
}

TEST_F(Controls, SliderKeepsItsValueInRange) {
    world.CreateObject("Target").Add<ProbeTarget>();
    hf::Slider& s = world.CreateObject("Slider").Add<hf::Slider>();
    s.onValueChanged = {"ProbeTarget.Hit"};
    s.maxValue = 10;
    struct Case {
        float set, expected;
    };
    // With a range of 0 to 10, 4 stays, 12 becomes 10 and -3 becomes 0. The second -3 is also held
    // to 0, equal to the current value, so there are three calls for four sets.
    for (const Case c : {Case{4, 4}, Case{12, 10}, Case{-3, 0}, Case{-3, 0}}) {
        s.SetValue(c.set);
        EXPECT_FLOAT_EQ(s.value, c.expected) << c.set;
    }
    EXPECT_EQ(hits, "TargetTargetTarget");  // the repeated value changed nothing
    s.wholeNumbers = true;
    // Whole numbers round to the nearest, so 2.6 gives 3 and not 2.
    s.SetValue(2.6f);
    EXPECT_FLOAT_EQ(s.value, 3);
    // Lowering the maximum pulls the value 3 down to 2 at once, which is then the full range.
    s.SetMaxValue(2);
    EXPECT_FLOAT_EQ(s.value, 2);
    EXPECT_FLOAT_EQ(s.Normalized(), 1);
}

TEST_F(Controls, SoundPlaysWhenShownAndStopsWhenHidden) {
    hf::GameObject& o = world.CreateObject("Speaker");
    o.SetActive(false);
    hf::AudioSource& src = o.Add<hf::AudioSource>();
    src.playOnAwake = true;
    src.Play();  // a hidden source does not play
    EXPECT_EQ(audio.played, 0);
    // Showing the object plays the sound through playOnAwake. One play in total proves that the
    // earlier refused call was not counted.
    o.SetActive(true);
    EXPECT_TRUE(src.isPlaying);
    EXPECT_EQ(src.plays, 1);
    o.SetActive(false);
    EXPECT_FALSE(src.isPlaying);
    EXPECT_EQ(audio.stopped, 1);
}

TEST_F(Controls, SoundThatDoesNotLoopEndsAfterItsLength) {
    hf::AudioSource& src = world.CreateObject("Speaker").Add<hf::AudioSource>();
    // Frames are fixed at 0.25 s, so this sound lasts two of them after Play.
    src.length = 0.5f;
    world.Frame();
    src.Play();
    world.Frame();
    EXPECT_TRUE(src.isPlaying);
    world.Frame();
    EXPECT_FALSE(src.isPlaying);
    src.loop = true;
    src.Play();
    // Four frames are 1 s, twice the sound's length, so only the loop can keep it playing.
    for (int i = 0; i < 4; ++i) world.Frame();
    EXPECT_TRUE(src.isPlaying);
    src.Pause();
    EXPECT_EQ(audio.paused, 1);
    EXPECT_EQ(src.plays, 2);
}

TEST_F(Controls, VolumeIsKeptBetweenZeroAndOne) {
    hf::AudioSource& src = world.CreateObject("Speaker").Add<hf::AudioSource>();
    for (const auto& [set, expected] :
         {std::pair{0.5f, 0.5f}, std::pair{2.0f, 1.0f}, std::pair{-1.0f, 0.0f}}) {
        src.SetVolume(set);
        EXPECT_FLOAT_EQ(src.volume, expected) << set;
    }
}

}  // namespace
