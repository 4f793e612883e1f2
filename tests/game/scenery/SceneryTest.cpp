// The background spawners: where, how big and how fast their objects come, the prewarmed sky,
// the swarm that follows the bee level, and live counts that stay bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/scenery/Scenery.h"
#include "game/state/SharedState.h"
#include "tests/support/MiniScene.h"

namespace hf::test {
namespace {

// One spawner at (x, y) whose objects end at `end` (x for clouds and bees, y for leaves).
std::string Spawner(const std::string& type, const std::string& list, const std::string& entries,
                    float interval, float x = 0, float y = 0, float endX = 30, float endY = -100) {
    return R"({"name": "Spawner", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": ")" + type + R"(", ")" + list + R"(": [)" + entries +
           R"(], "spawnInterval": )" + std::to_string(interval) + R"(, "endPoint": "End"}]},
           {"name": "End", "position": [)" +
           std::to_string(endX) + ", " + std::to_string(endY) + "]}";
}

const std::string kBeesBack = [] {
    std::string s;
    for (int i = 1; i <= 13; ++i) s += (i > 1 ? ", \"BeesBack" : "\"BeesBack") + std::to_string(i) + "\"";
    return s;
}();

class SceneryTest : public MiniSceneTest {
protected:
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        for (Component* c : world().FindAll(T::StaticType())) out.push_back(static_cast<T*>(c));
        return out;
    }
};

TEST_F(SceneryTest, CloudSpawnersPrewarmTenCloudsFiveUnitsApartAndDropThosePastTheEnd) {
    WriteScene("Sky",
               Spawner("CloudGenerator", "clouds", R"("CloudScript1", "CloudScript2")", 100, 1, 2, 31));
    Start("Sky");
    Frames(1);  // the sky is full at the scene's start; the clouds take their first step in its first frame
    std::vector<float> xs;
    for (CloudScript* c : All<CloudScript>()) {
        const Vec3 p = c->gameObject().WorldPosition();
        xs.push_back(p.x - c->_speed * 0.25f);
        EXPECT_GE(p.y, 1.5f);
        EXPECT_LE(p.y, 2.5f);
        EXPECT_EQ(c->gameObject().scale.x, 1.0f);  // the template's own size
        EXPECT_GE(c->_speed, 0.1f);
        EXPECT_LE(c->_speed, 0.2f);
        EXPECT_EQ(c->_endPosX, 31.0f);
    }
    std::sort(xs.begin(), xs.end());
    ASSERT_EQ(xs.size(), 6u);  // the one on the end and those beyond are gone after their first step
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], 1.0f + 5.0f * static_cast<float>(i), 1e-4) << i;
}

TEST_F(SceneryTest, MenuCloudsAreScaledAndComeAtTheirInterval) {
    WriteScene("Sky", Spawner("CloudGeneratorMain", "clouds", R"("CloudMain1", "CloudMain2")", 2));
    Start("Sky");
    Frames(2);
    EXPECT_EQ(All<CloudMain>().size(), 6u);  // 0 … 25 of the prewarm, 30 is past the end
    Frames(6);                               // 2 s
    EXPECT_EQ(All<CloudMain>().size(), 7u);
    for (CloudMain* c : All<CloudMain>()) {
        const Vec2 s = c->gameObject().scale;
        EXPECT_EQ(s.x, s.y);
        EXPECT_GE(s.x, 0.8f);
        EXPECT_LE(s.x, 1.0f);
    }
}

TEST_F(SceneryTest, LeavesFallWithinTheirLopsidedRange) {
    WriteScene("Leaves",
               Spawner("LeafGenerator", "effects", R"("Leaf1", "Leaf2", "Leaf3", "Leaf4")", 0.25f, 1, 5));
    Start("Leaves");
    Frames(400);
    const auto leaves = All<Leaf>();
    ASSERT_GT(leaves.size(), 300u);
    float left = 1, right = 1;
    for (Leaf* l : leaves) {
        const Vec3 p = l->gameObject().WorldPosition();
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        EXPECT_LE(p.y, 5.0f);
        EXPECT_GE(l->_speed, 0.5f);
        EXPECT_LE(l->_speed, 0.8f);
        EXPECT_EQ(l->_endPosY, -100.0f);
        EXPECT_GE(l->gameObject().scale.x, 0.8f);
    }
    EXPECT_GE(left, 0.8f - 1e-5f);
    EXPECT_LE(right, 1.5f + 1e-5f);
    EXPECT_LT(left, 0.9f);  // both sides are reached
    EXPECT_GT(right, 1.4f);
}

// The swarm keeps the pace of the real bees: the level's interval and speeds, its own entry.
TEST_F(SceneryTest, BackgroundBeesFollowTheBeeLevel) {
    struct Case {
        int32_t beeLevel;
        float interval;  // after the first spawn
        float speedMin, speedMax;
        const char* picture;
    };
    for (const Case c :
         {Case{13, 0.1f, 2.0f, 2.5f, "floor/bee13.svg"}, Case{1, 1.0f, 0.8f, 1.0f, "floor/bee1.svg"},
          Case{5, 0.5f, 1.1f, 1.4f, "floor/bee5.svg"}, Case{0, 1.0f, 0.8f, 1.0f, "floor/bee1.svg"},
          Case{14, 1.0f, 0.8f, 1.0f, "floor/bee1.svg"}}) {
        Types().ResetClassWide();
        SharedState::BeeLevel = c.beeLevel;
        WriteScene("Swarm", Spawner("BeesBackGenerator", "BeesBack", kBeesBack, 1));
        Start("Swarm", 1.0f / 64);
        Frames(64);  // the first spawn after the initial 1 s
        auto& spawner = Only<BeesBackGenerator>();
        EXPECT_FLOAT_EQ(spawner.spawnInterval, c.interval) << c.beeLevel;
        Frames(64 * 3);
        for (BeesBack* b : All<BeesBack>()) {
            EXPECT_GE(b->_speed, c.speedMin) << c.beeLevel;
            EXPECT_LE(b->_speed, c.speedMax) << c.beeLevel;
            EXPECT_EQ(b->gameObject().picture, c.picture) << c.beeLevel;
        }
        // A timer fires on the first frame at or after its time: intervals round up to 1/64 s.
        const double period = std::ceil(c.interval * 64.0 - 1e-6) / 64.0;
        const double expected = 1 + std::floor(3.0 / period + 1e-9);
        EXPECT_NEAR(static_cast<double>(All<BeesBack>().size()), expected, 1.0) << c.beeLevel;
    }
}

TEST_F(SceneryTest, AnEntryMissingAtRunTimeFallsBackToTheFirst) {
    SharedState::BeeLevel = 9;
    WriteScene("Swarm", Spawner("BeesBackGenerator", "BeesBack", kBeesBack, 1));
    Start("Swarm");
    Only<BeesBackGenerator>().templates.resize(3);
    Frames(8);
    const auto bees = All<BeesBack>();
    ASSERT_FALSE(bees.empty());
    for (BeesBack* b : bees) EXPECT_EQ(b->gameObject().picture, "floor/bee1.svg");
}

// A spawner entry that cannot work fails its scene's load, naming what is wrong.
TEST_F(SceneryTest, ListsShorterThanNeededAndEmptyIntervalsFailTheLoad) {
    struct Case {
        std::string spawner;
        std::string message;
    };
    const Case cases[] = {
        {Spawner("CloudGenerator", "clouds", R"("CloudScript1")", 10),
         "clouds must list at least 2 templates, it lists 1"},
        {Spawner("LeafGenerator", "effects", R"("Leaf1", "Leaf2", "Leaf3")", 1),
         "effects must list at least 4 templates, it lists 3"},
        {Spawner("BeesBackGenerator", "BeesBack", R"("BeesBack1")", 1),
         "BeesBack must list at least 13 templates, it lists 1"},
        {Spawner("CloudGeneratorMain", "clouds", R"("CloudMain1", null)", 10),
         "clouds[1] must name a template"},
        {Spawner("LeafGenerator", "effects", R"("Leaf1", "Leaf2", "Leaf3", "Leaf4")", 0),
         "spawnInterval must be positive"},
        {Spawner("CloudGenerator", "clouds", R"("CloudScript1", "CloudScript2")", -1),
         "spawnInterval must be positive"},
    };
    for (const Case& c : cases) {
        WriteScene("Bad", c.spawner);
        std::string message;
        try {
            Start("Bad");
        } catch (const LoadError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

// Ten simulated minutes of both scenes at the fastest swarm: every kind keeps coming and the
// number alive stays bounded (each object leaves at its end).
TEST_F(SceneryTest, LiveCountsStayBoundedOverTenMinutes) {
    std::filesystem::remove(assets_ / "scenes");
    std::filesystem::create_directory_symlink(std::filesystem::path(HF_SOURCE_ASSETS) / "scenes",
                                              assets_ / "scenes");
    struct Case {
        const char* scene;
        size_t cloudsMax, leavesMax, beesMax;
    };
    for (const Case c : {Case{"Game", 12, 0, 45}, Case{"Main", 12, 25, 0}}) {
        Types().ResetClassWide();
        SharedState::BeeLevel = 13;
        Start(c.scene);
        size_t clouds = 0, leaves = 0, bees = 0;
        for (int frame = 0; frame < 4 * 600; ++frame) {
            if (c.scene == std::string("Game")) SharedState::BeeLevel = 13;
            world().Frame();
            clouds = std::max(clouds, All<CloudScript>().size() + All<CloudMain>().size());
            leaves = std::max(leaves, All<Leaf>().size());
            bees = std::max(bees, All<BeesBack>().size());
        }
        EXPECT_LE(clouds, c.cloudsMax) << c.scene;
        EXPECT_LE(leaves, c.leavesMax) << c.scene;
        EXPECT_LE(bees, c.beesMax) << c.scene;
        EXPECT_GT(All<CloudScript>().size() + All<CloudMain>().size(), 0u) << c.scene;
        EXPECT_EQ(All<Leaf>().empty(), c.leavesMax == 0) << c.scene;
        EXPECT_EQ(All<BeesBack>().empty(), c.beesMax == 0) << c.scene;
        rt_.reset();
    }
}

}  // namespace
}  // namespace hf::test
