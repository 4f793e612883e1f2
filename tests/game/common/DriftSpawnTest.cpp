// The drifting and spawning pattern: a drifter moves along its own axis and arrives only once
// strictly past its end; a spawner records where it stands at its start and re-arms its
// attempt before or after the spawn, with the interval as it stands then.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Codecs.h"
#include "game/common/Drifter.h"
#include "game/common/Spawner.h"

namespace {

using hf::DriftHeading;

// What a test sees of a drifter's arrivals; it outlives the drifter, which is gone once it arrives.
struct Arrivals {
    int count = 0;
    hf::Vec3 where;
};

template <DriftHeading Heading>
class ProbeDrifter : public hf::Drifter<Heading> {
public:
    static const hf::TypeInfo& StaticType() {
        static const hf::TypeInfo t = [] {
            hf::TypeBuilder<ProbeDrifter> b{Heading.axis == hf::DriftAxis::Y ? "ProbeDown"
                                            : Heading.sign < 0               ? "ProbeLeft"
                                                                             : "ProbeRight"};
            ProbeDrifter::DescribeDrift(b);
            return b.Build();
        }();
        return t;
    }
    const hf::TypeInfo& Type() const override { return StaticType(); }

    Arrivals* seen = nullptr;

protected:
    void Arrive(hf::Vec3 at) override {
        ++seen->count;
        seen->where = at;
    }
};

// Frames of a quarter second: positions below are exact in floats.
class DriftSpawnTest : public ::testing::Test {
protected:
    DriftSpawnTest() {
        o_.assets = HF_SOURCE_ASSETS;
        o_.echoLog = false;
        rt_ = std::make_unique<hf::Runtime>(o_, audio_);
        world().clock.SetFixedFrameTime(0.25f);
    }
    hf::World& world() { return rt_->world; }

    hf::RuntimeOptions o_;
    hf::AudioDevice audio_;
    std::unique_ptr<hf::Runtime> rt_;
};

struct DriftCase {
    const char* name;
    hf::Vec3 start;
    float end;
    hf::Vec3 arrival;  // where it is found past its end, in the third frame
};

template <DriftHeading Heading>
void ExpectDrift(hf::World& world, const DriftCase& c) {
    hf::GameObject& o = world.CreateObject(c.name);
    o.position = c.start;
    auto& drifter = o.Add<ProbeDrifter<Heading>>();
    Arrivals seen;
    drifter.seen = &seen;
    drifter.StartFloating(1.0f, c.end);
    hf::Handle<hf::GameObject> alive(&o);
    world.Frame();
    world.Frame();  // exactly on its end: not yet past it
    ASSERT_TRUE(alive) << c.name;
    EXPECT_EQ(seen.count, 0) << c.name;
    world.Frame();
    EXPECT_FALSE(alive) << c.name;
    EXPECT_EQ(seen.count, 1) << c.name;
    EXPECT_EQ(seen.where.x, c.arrival.x) << c.name;
    EXPECT_EQ(seen.where.y, c.arrival.y) << c.name;
}

TEST_F(DriftSpawnTest, DriftersArriveOnlyOnceStrictlyPastTheirEnd) {
    ExpectDrift<hf::kLeftward>(world(), {"Leftward", {1, 7, 0}, 0.5f, {0.25f, 7, 0}});
    ExpectDrift<hf::kRightward>(world(), {"Rightward", {0, 7, 0}, 0.5f, {0.75f, 7, 0}});
    ExpectDrift<hf::kDownward>(world(), {"Downward", {7, 1, 0}, 0.5f, {7, 0.25f, 0}});
}

TEST_F(DriftSpawnTest, AnEndNamedAfterItsAxisFollowsTheSpeedInTheSchema) {
    const auto names = [](const hf::TypeInfo& t) {
        std::vector<std::string> n;
        for (const hf::FieldInfo& f : t.fields) n.push_back(f.name);
        return n;
    };
    EXPECT_EQ(names(ProbeDrifter<hf::kRightward>::StaticType()),
              (std::vector<std::string>{"_speed", "_endPosX"}));
    EXPECT_EQ(names(ProbeDrifter<hf::kDownward>::StaticType()),
              (std::vector<std::string>{"_speed", "_endPosY"}));
}

TEST_F(DriftSpawnTest, ADrifterAlreadyOnItsWayOutDoesNotArrive) {
    hf::GameObject& o = world().CreateObject("Leaving");
    auto& drifter = o.Add<ProbeDrifter<hf::kLeftward>>();
    Arrivals seen;
    drifter.seen = &seen;
    drifter.StartFloating(1.0f, 100.0f);  // past its end from the first frame
    world().Destroy(o);
    hf::Handle<hf::GameObject> alive(&o);
    world().Frame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(seen.count, 0);
}

// Counts its attempts and, at each, writes the interval it was told to.
class ProbeSpawner : public hf::Spawner {
public:
    static constexpr std::string_view kAttemptOp = "AttemptProbe";
    static const hf::TypeInfo& StaticType() {
        static const hf::TypeInfo t = [] {
            hf::TypeBuilder<ProbeSpawner> b{"ProbeSpawner"};
            DescribeSpawner(b);
            return b.Build();
        }();
        return t;
    }
    const hf::TypeInfo& Type() const override { return StaticType(); }

    explicit ProbeSpawner(bool rearmFirst = false)
        : Spawner(1, rearmFirst ? Rearm::BeforeSpawn : Rearm::AfterSpawn, kAttemptOp) {}
    std::vector<double> attempts;
    float writes = 0;  // the interval each spawn writes; 0 leaves it

protected:
    void Spawn() override {
        attempts.push_back(world().clock.Time());
        if (writes > 0) spawnInterval = writes;
    }
};

struct RearmCase {
    const char* name;
    bool rearmFirst;
    std::vector<double> attempts;  // in the first 3 s; the first spawn writes 0.5 s
};

TEST_F(DriftSpawnTest, TheRearmUsesTheIntervalAsItStandsBeforeOrAfterTheSpawn) {
    const RearmCase cases[] = {
        // It starts in the first frame, at 0.25 s.
        {"spawn then re-arm", false, {1.25, 1.75, 2.25, 2.75}},
        {"re-arm then spawn", true, {1.25, 2.25, 2.75}},
    };
    for (const RearmCase& c : cases) {
        rt_ = std::make_unique<hf::Runtime>(o_, audio_);
        world().clock.SetFixedFrameTime(0.25f);
        hf::GameObject& o = world().CreateObject("Spawner");
        auto& spawner = static_cast<ProbeSpawner&>(o.Add(std::make_unique<ProbeSpawner>(c.rearmFirst)));
        spawner.writes = 0.5f;
        while (world().clock.Time() < 3.0) world().Frame();
        EXPECT_EQ(spawner.attempts, c.attempts) << c.name;
    }
}

TEST_F(DriftSpawnTest, TheStartPositionIsWhereTheSpawnerStandsWhenItStarts) {
    hf::GameObject& parent = world().CreateObject("Parent");
    parent.position = {1, 2, 0};
    hf::GameObject& o = world().CreateObject("Spawner", &parent);
    auto& spawner = o.Add<ProbeSpawner>();
    o.position = {3, 4, 5};  // moved after it was made, before it started
    world().Frame();
    EXPECT_EQ(spawner.startPos.x, 4);
    EXPECT_EQ(spawner.startPos.y, 6);
    EXPECT_EQ(spawner.startPos.z, 5);
    o.position = {0, 0, 0};  // moving it later changes nothing
    world().Frame();
    EXPECT_EQ(spawner.startPos.x, 4);
    // Its attempt is armed under the name it has in its schema.
    ASSERT_NE(ProbeSpawner::StaticType().FindOp("AttemptProbe"), nullptr);
    EXPECT_EQ(ProbeSpawner::StaticType().FindOp("AttemptSpawn"), nullptr);
    while (world().clock.Time() < 1.25) world().Frame();
    EXPECT_EQ(spawner.attempts, std::vector<double>{1.25});
}

}  // namespace
