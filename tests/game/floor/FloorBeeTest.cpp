// Bees: the family table, the spawner's rhythm and the delivery line.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Controls.h"
#include "game/feedback/FloatingTextHandler.h"
#include "game/floor/Bee.h"
#include "game/floor/BeeGenerator.h"
#include "game/floor/ProductSpawn.h"
#include "game/state/SharedState.h"
#include "tests/game/floor/FloorFixture.h"

namespace {

using hf::SharedState;

class FloorBeeTest : public hf::test::FloorTest {
protected:
    void SetUp() override {
        LoadFloor();
        generator_ = world().FindFirst<hf::BeeGenerator>();
        ASSERT_NE(generator_, nullptr);
        // Products would take honey while we count it.
        world().FindFirst<hf::ProductSpawn>()->CancelInvoke();
    }
    std::vector<hf::Component*> Bees(const hf::TypeInfo& type) { return world().FindAll(type); }
    // Moves the delivery line out of reach, so every bee sent stays in flight and can be counted.
    void FarDeliveryLine() { world().Find("BeeDeliveryLine")->position.x = -1000; }

    hf::BeeGenerator* generator_ = nullptr;
};

struct BeeCase {
    int beeLevel;
    const char* className;
    size_t entry;
    float interval;  // the spawner's interval after the spawn
    float speedMin, speedMax;
    int load;
    const char* markerField;
    const char* markerText;
};

// Written out from the game's table rather than from the code's, so a slip in either shows.
const BeeCase kBeeCases[] = {
    {1, "Bee", 0, 1.0f, 0.8f, 1.0f, 1, "floatingPointsbee", "+1"},
    {2, "Bee2", 1, 0.6f, 0.8f, 1.1f, 2, "floatingPointsbee2", "+2"},
    {3, "Bee3", 2, 0.6f, 0.9f, 1.2f, 4, "floatingPointsbee3", "+4"},
    {4, "Bee4", 3, 0.5f, 1.0f, 1.3f, 6, "floatingPointsbee4", "+6"},
    {5, "Bee5", 4, 0.5f, 1.1f, 1.4f, 8, "floatingPointsbee5", "+8"},
    {6, "Bee6", 5, 0.4f, 1.2f, 1.5f, 10, "floatingPointsbee6", "+10"},
    {7, "Bee7", 6, 0.4f, 1.3f, 1.6f, 12, "floatingPointsbee7", "+12"},
    {8, "Bee8", 7, 0.3f, 1.4f, 1.7f, 14, "floatingPointsbee8", "+14"},
    {9, "Bee9", 8, 0.3f, 1.5f, 1.8f, 16, "floatingPointsbee9", "+16"},
    {10, "Bee10", 9, 0.2f, 1.6f, 1.9f, 18, "floatingPointsbee10", "+18"},
    {11, "Bee11", 10, 0.2f, 1.7f, 2.0f, 20, "floatingPointsbee11", "+20"},
    {12, "Bee12", 11, 0.2f, 1.8f, 2.1f, 22, "floatingPointsbee12", "+22"},
    {13, "Bee13", 12, 0.1f, 2.0f, 2.5f, 25, "floatingPointsbee13", "+25"},
    // Levels outside 1..13 fly the first kind and leave the interval alone.
    {0, "Bee", 0, 1.0f, 0.8f, 1.0f, 1, "floatingPointsbee", "+1"},
    {14, "Bee", 0, 1.0f, 0.8f, 1.0f, 1, "floatingPointsbee", "+1"},
    {-3, "Bee", 0, 1.0f, 0.8f, 1.0f, 1, "floatingPointsbee", "+1"},
};

void PrintTo(const BeeCase& c, std::ostream* os) {
    *os << c.className << " at BeeLevel " << c.beeLevel;
}

class FloorBeeLevelTest : public FloorBeeTest, public ::testing::WithParamInterface<BeeCase> {};

TEST_P(FloorBeeLevelTest, SendsItsKindWithItsConstants) {
    const BeeCase& c = GetParam();
    SharedState::BeeLevel = c.beeLevel;
    const hf::TypeInfo* type = hf::Types().Find(c.className);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField(c.markerField), nullptr);
    EXPECT_NE(type->FindField("_speed"), nullptr);
    EXPECT_NE(type->FindField("_endPosX"), nullptr);
    ASSERT_EQ(generator_->Bees.size(), 13u);
    EXPECT_EQ(generator_->Bees[c.entry]->name, c.className);

    Run(1.0);  // the first attempt comes after the initial interval
    const auto sent = Bees(*type);
    ASSERT_EQ(sent.size(), 1u);
    auto* bee = static_cast<hf::BeeBase*>(sent[0]);
    EXPECT_EQ(generator_->spawnInterval, c.interval);
    EXPECT_GE(bee->_speed, c.speedMin);
    EXPECT_LE(bee->_speed, c.speedMax);
    EXPECT_FLOAT_EQ(bee->_endPosX, -2.2f);
    const hf::GameObject& o = bee->gameObject();
    EXPECT_EQ(o.scale.x, 1);
    EXPECT_EQ(o.scale.y, 1);
    EXPECT_GE(o.position.y, 3.6f - 0.5f);
    EXPECT_LE(o.position.y, 3.6f + 0.5f);

    // Fly it home: stop the spawner so this is the only delivery.
    generator_->CancelInvoke();
    hf::Handle<hf::GameObject> flying(&bee->gameObject());
    while (flying) world().Frame();
    EXPECT_EQ(SharedState::Honey, c.load);
    EXPECT_EQ(SharedState::HoneyTotol, c.load);
    const auto markers = world().FindAll(hf::FloatingTextHandler::StaticType());
    ASSERT_EQ(markers.size(), 1u);
    const auto* text = markers[0]->gameObject().Get<hf::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, c.markerText);
    EXPECT_LT(markers[0]->gameObject().position.x, -2.2f);
}

INSTANTIATE_TEST_SUITE_P(Family, FloorBeeLevelTest, ::testing::ValuesIn(kBeeCases),
                         [](const ::testing::TestParamInfo<BeeCase>& param) {
                             const int l = param.param.beeLevel;
                             return l < 0 ? "Minus" + std::to_string(-l) : "Level" + std::to_string(l);
                         });

TEST_F(FloorBeeTest, SpeedsAndHeightsStayInsideTheirClosedRanges) {
    FarDeliveryLine();
    for (const BeeCase& c : kBeeCases) {
        SharedState::BeeLevel = c.beeLevel;
        for (int i = 0; i < 40; ++i) generator_->SpawnWave(generator_->startPos);
    }
    for (const BeeCase& c : kBeeCases) {
        if (c.beeLevel < 1 || c.beeLevel > 13) continue;
        for (hf::Component* comp : Bees(*hf::Types().Find(c.className))) {
            const auto* bee = static_cast<hf::BeeBase*>(comp);
            EXPECT_GE(bee->_speed, c.speedMin) << c.className;
            EXPECT_LE(bee->_speed, c.speedMax) << c.className;
            EXPECT_GE(bee->gameObject().position.y, 3.1f) << c.className;
            EXPECT_LE(bee->gameObject().position.y, 4.1f) << c.className;
            EXPECT_FLOAT_EQ(bee->gameObject().position.x, 3.9f) << c.className;
        }
    }
}

TEST_F(FloorBeeTest, LevelOneKeepsTheInitialIntervalOfOneSecond) {
    FarDeliveryLine();
    Run(0.5);
    std::vector<size_t> counts;
    for (int s = 0; s < 5; ++s) {
        Run(1.0);
        counts.push_back(Bees(hf::Bee::StaticType()).size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(generator_->spawnInterval, 1.0f);
}

TEST_F(FloorBeeTest, LevelOneKeepsTheIntervalAHigherLevelWrote) {
    FarDeliveryLine();
    SharedState::BeeLevel = 13;
    Run(1.05);  // one level-13 spawn wrote 0.1 s
    SharedState::BeeLevel = 1;
    const size_t before = Bees(hf::Bee::StaticType()).size();
    Run(1.0);
    EXPECT_EQ(generator_->spawnInterval, 0.1f);
    EXPECT_EQ(Bees(hf::Bee::StaticType()).size() - before, 10u);
}

TEST_F(FloorBeeTest, AChangedLevelWaitsTheOldIntervalOnce) {
    FarDeliveryLine();
    SharedState::BeeLevel = 2;
    Run(1.0 + 0.5 / 60);  // the first spawn, at 1 s, wrote 0.6 s
    ASSERT_EQ(Bees(hf::Bee2::StaticType()).size(), 1u);
    SharedState::BeeLevel = 5;
    Run(0.55);  // 1.55 s: the next attempt is still due at 1.6 s
    EXPECT_EQ(Bees(hf::Bee5::StaticType()).size(), 0u);
    Run(0.1);  // 1.65 s: it came, and set 0.5 s for the following one
    EXPECT_EQ(Bees(hf::Bee5::StaticType()).size(), 1u);
    EXPECT_EQ(generator_->spawnInterval, 0.5f);
    Run(0.4);  // 2.05 s: not yet (due at 2.1 s)
    EXPECT_EQ(Bees(hf::Bee5::StaticType()).size(), 1u);
    Run(0.1);
    EXPECT_EQ(Bees(hf::Bee5::StaticType()).size(), 2u);
}

// A bee placed so that one frame puts it exactly on its line, the next one past it.
TEST_F(FloorBeeTest, ABeeExactlyOnItsLineDeliversOnlyOnceItIsPast) {
    generator_->CancelInvoke();
    world().clock.SetFixedFrameTime(0.25f);
    hf::GameObject& o = world().Instantiate(world().FindTemplate("Bee7"), {-1.75f, 3.6f, 0});
    auto* bee = o.Get<hf::Bee7>();
    bee->StartFloating(1.0f, -2.0f);
    hf::Handle<hf::GameObject> h(&o);
    world().Frame();
    EXPECT_EQ(SharedState::Honey, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(o.position.x, -2.0f);
    world().Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(SharedState::Honey, 12);
    EXPECT_EQ(SharedState::HoneyTotol, 12);
}

// Without the frame tick nothing caps the tank here; the lifetime total keeps every load.
TEST_F(FloorBeeTest, DeliveriesAddToHoneyAndTheLifetimeTotal) {
    SharedState::Honey = 40;
    SharedState::HoneyTotol = 1000;
    SharedState::BeeLevel = 13;
    Run(6.0);
    const int delivered = SharedState::HoneyTotol - 1000;
    EXPECT_GT(delivered, 0);
    EXPECT_EQ(delivered % 25, 0);
    EXPECT_EQ(SharedState::Honey, 40 + delivered);
}

TEST_F(FloorBeeTest, AMarkerIsGoneHalfASecondAfterItStarts) {
    generator_->CancelInvoke();
    hf::GameObject& marker = world().Instantiate(world().FindTemplate("FloatingPointsBee13"), {0, 0, 0});
    hf::Handle<hf::GameObject> h(&marker);
    world().Frame();  // it starts here
    const double started = world().clock.Time();
    while (h && world().clock.Time() < started + 2) world().Frame();
    EXPECT_FALSE(h);
    EXPECT_NEAR(world().clock.Time() - started, 0.5, 1.5 / 60);
}

}  // namespace
