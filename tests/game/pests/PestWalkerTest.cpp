// The waypoint walker, the sprite flipper and the eater's "Research" flag.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "backends/headless/Console.h"
#include "engine/physics/Colliders.h"
#include "game/pests/PestFixture.h"
#include "game/pests/SnailLooks.h"
#include "game/pests/SnailWaypoint.h"

namespace {

using hf::SharedState;
using hf::SnailWaypoint;
using hf::Vec3;

class PestWalkerTest : public hf::test::PestTest {
protected:
    void SetUp() override {
        Load();
        StopSpawner();
    }
    // A walker on a pest of its own, along waypoints made at `points`; it starts next frame.
    SnailWaypoint& Walker(const std::vector<Vec3>& points, float speed = hf::kDefaultWalkSpeed) {
        hf::GameObject& pest = world().CreateObject("Walker" + std::to_string(walkers_++));
        pest.position = {-9, -9, 0};
        auto& walker = pest.Add<SnailWaypoint>();
        walker.moveSpeed = speed;
        walker.waypoints.given = true;
        for (const Vec3& p : points) {
            hf::GameObject& w = world().CreateObject("Waypoint");
            w.position = p;
            walker.waypoints.points.emplace_back(&w);
        }
        return walker;
    }
    static Vec3 At(const SnailWaypoint& w) { return w.gameObject().WorldPosition(); }
    static void ExpectAt(const SnailWaypoint& w, Vec3 p) {
        EXPECT_EQ(At(w).x, p.x);
        EXPECT_EQ(At(w).y, p.y);
    }
    int walkers_ = 0;
};

TEST_F(PestWalkerTest, AWalkerLandsExactlyOnEachWaypointAndStopsAfterTheLast) {
    const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {1, 0.3f, 0}, {0.17f, 0.91f, 0}};
    SnailWaypoint& w = Walker(path);
    Frames(1);
    ExpectAt(w, path[0]);  // placed on waypoint 0, and already standing on it
    EXPECT_EQ(SnailWaypoint::waypointIndex, 1);
    // At 0.2 units/s a waypoint 1 unit away takes 5 s.
    Run(5 - 1.0 / 64);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 1);
    Frames(1);
    ExpectAt(w, path[1]);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 2);
    Run(10);
    ExpectAt(w, path[3]);  // not a step beyond, though the last leg does not divide into steps
    EXPECT_EQ(SnailWaypoint::waypointIndex, 4);
    EXPECT_TRUE(w.gameObject().anim.Get("Eat"));
    EXPECT_FALSE(w.gameObject().anim.Get("Walk"));
    Run(5);
    ExpectAt(w, path[3]);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 4);
}

// Waypoints are read every frame; an index outside the list, or a waypoint that has gone,
// leaves the pest where it is without reading past the list.
TEST_F(PestWalkerTest, WaypointsAreReadEveryFrameAndABadIndexStandsStill) {
    SnailWaypoint& w = Walker({{0, 0, 0}, {2, 0, 0}}, 1);
    Frames(1);
    Run(0.5);
    hf::GameObject* target = w.waypoints.points[1].Get();
    target->position = {0.5f, 2, 0};
    Run(3);
    ExpectAt(w, {0.5f, 2, 0});
    for (const int index : {2, 7, -1}) {
        SCOPED_TRACE(index);
        SnailWaypoint::waypointIndex = index;
        target->position = {3, 3, 0};
        Run(1);
        ExpectAt(w, {0.5f, 2, 0});
        EXPECT_EQ(SnailWaypoint::waypointIndex, index);
    }
    world().Destroy(*target);
    Frames(1);
    SnailWaypoint::waypointIndex = 1;
    Run(1);
    ExpectAt(w, {0.5f, 2, 0});
}

// The index is class-wide: a walker that starts resets it for all, and each reached
// waypoint moves every walker's target on.
TEST_F(PestWalkerTest, ANewWalkerResetsTheSharedIndex) {
    SnailWaypoint& first = Walker({{0, 0, 0}, {0.25f, 0, 0}, {0.5f, 0, 0}}, 1);
    Frames(1);
    Run(1);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 3);
    SnailWaypoint& second = Walker({{0, 1, 0}, {4, 1, 0}}, 1);
    Frames(1);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 1);  // reset, and the second stands on its waypoint 0
    ExpectAt(second, {0, 1, 0});
    // The first walks back over its waypoints 1 and 2, which moves the second's target past
    // its list: it stops half-way to its waypoint 1.
    Run(2);
    EXPECT_EQ(SnailWaypoint::waypointIndex, 3);
    ExpectAt(first, {0.5f, 0, 0});
    const Vec3 stopped = At(second);
    EXPECT_GT(stopped.x, 0);
    EXPECT_LT(stopped.x, 1);
    Run(1);
    ExpectAt(second, stopped);
}

TEST_F(PestWalkerTest, NoListSaysNullOnceAndAnEmptyListPlacesNothing) {
    SnailWaypoint& missing = Walker({});
    missing.waypoints.given = false;
    SnailWaypoint& empty = Walker({});
    Frames(1);
    Run(2);
    EXPECT_EQ(LogCount("null"), 1u);
    ExpectAt(missing, {-9, -9, 0});
    ExpectAt(empty, {-9, -9, 0});
    EXPECT_EQ(SnailWaypoint::waypointIndex, 0);
}

// What the scene gives decides between "no list" (null, or the field not set) and an empty one.
TEST_F(PestWalkerTest, AWaypointListKnowsWhetherTheSceneGaveOne) {
    hf::LoadContext ctx;
    ctx.findObject = [this](std::string_view path) { return world().Find(path); };
    const hf::Codec& codec = hf::CodecFor<hf::WaypointList>();
    hf::WaypointList list;
    EXPECT_FALSE(list.given);
    codec.Load(&list, nlohmann::json::array({"PestPaths/ToHoneyComb/Waypoint1"}), ctx);
    EXPECT_TRUE(list.given);
    ASSERT_EQ(codec.Size(&list), 1u);
    EXPECT_TRUE(list.points[0].Is(world().Find("PestPaths/ToHoneyComb/Waypoint1")));
    codec.Load(&list, nlohmann::json::array(), ctx);
    EXPECT_TRUE(list.given);
    EXPECT_TRUE(list.points.empty());
    codec.Load(&list, nullptr, ctx);
    EXPECT_FALSE(list.given);
    nlohmann::json out;
    codec.Dump(&list, out);
    EXPECT_TRUE(out.is_null());
}

// A marker tagged "Flip" mirrors the picture and one tagged "FlipFalse" shows it unmirrored;
// other tags change nothing. The flipper turns the picture it is given, else its own object.
TEST_F(PestWalkerTest, TheFlipperFollowsTheMarkers) {
    // Away from the scene's own markers.
    const Vec3 here{-2.5f, -2.5f, 0};
    hf::GameObject& pest = world().CreateObject("Pest");
    pest.position = here;
    pest.Add<hf::BoxCollider2D>();
    auto& flip = pest.Add<hf::SnailFlip>();
    hf::GameObject& picture = world().CreateObject("Picture");
    hf::GameObject& marker = world().CreateObject("Marker");
    marker.position = {5, 5, 0};
    marker.Add<hf::BoxCollider2D>();
    struct Step {
        const char* tag;
        bool flipped;
        const char* line;
    };
    const Step steps[] = {{"Flip", true, "FlipXtrue"},
                          {"Player", true, nullptr},
                          {"flip", true, nullptr},
                          {"FlipFalse", false, "FlipXfalse"},
                          {"Flip", true, "FlipXtrue"}};
    for (const bool own : {true, false}) {
        if (!own) flip.mySpriteRander = &picture;
        hf::GameObject& shown = own ? pest : picture;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.tag);
            world().log.Clear();
            marker.tag = s.tag;
            marker.position = here;
            Frames(1);
            EXPECT_EQ(shown.flipX, s.flipped);
            EXPECT_EQ(s.line ? LogCount(s.line) : world().log.Lines().size(), 1u * (s.line != nullptr));
            marker.position = {5, 5, 0};
            Frames(1);
        }
    }
    EXPECT_TRUE(pest.flipX);  // the second round turned the picture, not the pest's own object
}

TEST_F(PestWalkerTest, TheResearchFlagIsOnExactlyWhileResearchIsOne) {
    hf::GameObject& pest = world().CreateObject("Pest");
    pest.Add<hf::SnailEat>();
    Frames(1);
    EXPECT_TRUE(pest.Get<hf::SnailEat>()->anim.Is(&pest));
    for (const int research : {1, 0, 2, -1, 1}) {
        SCOPED_TRACE(research);
        SharedState::Research = research;
        Frames(1);
        EXPECT_EQ(pest.anim.Get("Research"), research == 1);
    }
}

// The eater sets its flag every frame: one set from the console holds until its next step, as
// does one on an object whose flags were cleared, and a new target gets the flag in its own
// list, whatever else that list holds.
TEST_F(PestWalkerTest, TheEatersFlagIsPutBackEachFrameWhereverItPoints) {
    hf::GameObject& pest = world().CreateObject("Pest");
    auto& eater = pest.Add<hf::SnailEat>();
    hf::GameObject& other = world().CreateObject("Other");
    other.anim.Set("Open", true);
    other.anim.Set("Walk", false);
    std::ostringstream out;
    hf::Console console(world(), out);
    auto run = [&](const std::string& line) {
        const hf::Console::Result r = console.Execute(line);
        EXPECT_EQ(r.status, hf::Console::Status::Ok) << line << ": " << r.message;
    };
    SharedState::Research = 1;
    Frames(1);
    run("set SnailEat.@anim.Research false");
    run("expect SnailEat.@anim.Research == false");
    Frames(1);
    run("expect SnailEat.@anim.Research == true");
    pest.anim.Clear();
    Frames(1);
    EXPECT_TRUE(pest.anim.Get("Research"));

    eater.anim = &other;
    SharedState::Research = 0;
    Frames(1);
    EXPECT_EQ(other.anim.All(), (std::vector<std::pair<std::string, bool>>{
                                    {"Open", true}, {"Walk", false}, {"Research", false}}));
    EXPECT_TRUE(pest.anim.Get("Research"));  // no longer the eater's to set
    eater.anim = &pest;
    Frames(1);
    EXPECT_FALSE(pest.anim.Get("Research"));
}

}  // namespace
