// Products: the family table, honey at spawn, the belt's speed and rhythm, and the payout.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Controls.h"
#include "game/feedback/FloatingTextHandler.h"
#include "game/floor/BeeGenerator.h"
#include "game/floor/Product.h"
#include "game/floor/ProductSpawn.h"
#include "game/state/SharedState.h"
#include "tests/game/floor/FloorFixture.h"

namespace {

using hf::SharedState;

// Follows products from spawn to payout on the floor scene, with the bees stopped so that only
// products change the honey. A test sets levels, honey and money in SharedState, steps frames and
// reads back what the spawner and the products did. A spawn takes its kind's cost from the honey;
// the product then rides at a speed taken from MachineSpeed, and once past its line it pays into
// four shared totals, raises its kind's event and leaves a marker. SetUp resets the shared levels,
// so a test must set its own values afterwards.
class FloorProductTest : public hf::test::FloorTest {
protected:
    void SetUp() override {
        LoadFloor();
        spawn_ = world().FindFirst<hf::ProductSpawn>();
        ASSERT_NE(spawn_, nullptr);
        // Bees would add honey while we count it.
        world().FindFirst<hf::BeeGenerator>()->CancelInvoke();
    }
    // Every product on the belt, of any kind.
    std::vector<hf::ProductBase*> OnBelt() {
        // The cast keeps whatever derives from ProductBase, so one list covers all ten kinds,
        // where FindAll is asked for one type.
        std::vector<hf::ProductBase*> all;
        for (hf::Component* c : world().AllComponents())
            if (auto* p = dynamic_cast<hf::ProductBase*>(c)) all.push_back(p);
        return all;
    }
    // Moves the payout line out of reach, so every product made stays on the belt.
    void FarBeltEnd() { world().Find("BeltEnd")->position.x = 1000; }

    // Not owned: it points into the world that LoadFloor has built, and holds only while that
    // scene is loaded.
    hf::ProductSpawn* spawn_ = nullptr;
};

struct ProductCase {
    int productLevel;
    const char* className;
    // Index into the spawner's list, counted from 0: level 2 is entry 1, and levels outside the
    // table's range fall back to entry 0.
    size_t entry;
    int cost;
    int payout;
    const char* markerField;
    const char* markerTemplate;
};

// Written out from the game's table rather than from the code's, so a slip in either shows.
const ProductCase kProductCases[] = {
    {1, "Product", 0, 10, 10, "floatingPointProduct10", "FloatingPointProduct10"},
    {2, "Product2", 1, 8, 15, "floatingPointProduct15", "FloatingPointProduct15"},
    {3, "Product3", 2, 15, 30, "floatingPointProduct30", "FloatingPointProduct30"},
    {4, "Product4", 3, 20, 50, "floatingPointProduct50", "FloatingPointProduct50"},
    {5, "Product5", 4, 25, 80, "floatingPointProduct80", "FloatingPointProduct80"},
    {6, "Product6", 5, 30, 120, "floatingPointProduct120", "FloatingPointProduct120"},
    {7, "Product7", 6, 35, 150, "floatingPointProduct150", "FloatingPointProduct150"},
    {8, "Product8", 7, 40, 250, "floatingPointProduct250", "FloatingPointProduct250"},
    {9, "Product9", 8, 45, 500, "floatingPointProduct500", "FloatingPointProduct500"},
    {10, "Product10", 9, 50, 999, "floatingPointProduct999", "FloatingPointProduct999"},
    // Levels outside 2..10 make the first kind.
    {0, "Product", 0, 10, 10, "floatingPointProduct10", "FloatingPointProduct10"},
    {11, "Product", 0, 10, 10, "floatingPointProduct10", "FloatingPointProduct10"},
    {-1, "Product", 0, 10, 10, "floatingPointProduct10", "FloatingPointProduct10"},
};

// GoogleTest finds this by the argument's namespace, so it must stay beside ProductCase. It makes
// a failing case readable.
void PrintTo(const ProductCase& c, std::ostream* os) {
    *os << c.className << " at ProductLevel " << c.productLevel;
}

class FloorProductLevelTest : public FloorProductTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(FloorProductLevelTest, MakesItsKindForItsHoneyAndPaysItsAmount) {
    const ProductCase& c = GetParam();
    SharedState::ProductLevel = c.productLevel;
    // The fastest belt: 5 units at 2.2 units/s take about 2.3 s, where speed 1 with 0.1 units/s
    // would need 50 s of frames.
    SharedState::MachineSpeed = 11;
    SharedState::Honey = c.cost;  // exactly enough: it spawns and leaves the tank empty
    // The four totals start at different values, so a payout that lands in the wrong one shows.
    SharedState::Money = 1000;
    SharedState::TotolScore = 2000;
    SharedState::EaringMoney = 3000;
    SharedState::currentExp = 0.5f;
    const hf::TypeInfo* type = hf::Types().Find(c.className);
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField(c.markerField), nullptr);
    EXPECT_NE(type->FindEvent("GetMoney"), nullptr);
    ASSERT_EQ(spawn_->Product.size(), 10u);
    EXPECT_EQ(spawn_->Product[c.entry]->name, c.className);

    // MachineSpeed 11 shortens the interval to 0.7 s, but the attempt armed when the scene started
    // keeps its 2 s.
    Run(2.0);  // the first attempt comes after the scene's initial interval
    const auto made = world().FindAll(*type);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(OnBelt().size(), 1u);
    EXPECT_EQ(SharedState::Honey, 0);
    auto* product = static_cast<hf::ProductBase*>(made[0]);
    EXPECT_FLOAT_EQ(product->_endPosX, 2.5f);
    const hf::GameObject& o = product->gameObject();
    EXPECT_FLOAT_EQ(o.position.x, -2.5f);
    EXPECT_FLOAT_EQ(o.position.y, -1.25f);
    EXPECT_EQ(o.scale.x, 1);
    EXPECT_EQ(o.scale.y, 1);

    // The handle turns empty when the product is destroyed. After the loop neither product nor o
    // may be used.
    hf::Handle<hf::GameObject> riding(&product->gameObject());
    while (riding) world().Frame();
    EXPECT_EQ(SharedState::Money, 1000 + c.payout);
    EXPECT_EQ(SharedState::TotolScore, 2000 + c.payout);
    EXPECT_EQ(SharedState::EaringMoney, 3000 + c.payout);
    EXPECT_FLOAT_EQ(SharedState::currentExp, 0.5f + static_cast<float>(c.payout));
    EXPECT_TRUE(OnBelt().empty());  // nothing more was made from an empty tank
    const auto markers = world().FindAll(hf::FloatingTextHandler::StaticType());
    // The loop ends in the frame of the payout, so the short-lived marker is still there to be
    // counted.
    ASSERT_EQ(markers.size(), 1u);
    const hf::GameObject& marker = markers[0]->gameObject();
    EXPECT_EQ(marker.name, c.markerTemplate);
    ASSERT_NE(marker.Get<hf::Text>(), nullptr);
    EXPECT_EQ(marker.Get<hf::Text>()->text, std::string("+").append(std::to_string(c.payout)));
    EXPECT_GT(marker.position.x, 2.5f);
}

TEST_P(FloorProductLevelTest, OneHoneyShortMakesNothingAndKeepsTrying) {
    const ProductCase& c = GetParam();
    SharedState::ProductLevel = c.productLevel;
    SharedState::Honey = c.cost - 1;
    // At 2, 4, 6 and 8 s. Levels 10 and 11 have an interval of 0.7 s and try more often.
    Run(2.0 + 2.0 * 3);  // four attempts at the slowest rhythm
    EXPECT_TRUE(OnBelt().empty());
    EXPECT_EQ(SharedState::Honey, c.cost - 1);
    SharedState::Honey = c.cost;
    // Long enough for one attempt at any level. The faster levels try again, but the first product
    // has emptied the tank, and at 0.1 units/s it is still on the belt.
    Run(2.0);
    EXPECT_EQ(OnBelt().size(), 1u);
    EXPECT_EQ(SharedState::Honey, 0);
}

INSTANTIATE_TEST_SUITE_P(Family, FloorProductLevelTest, ::testing::ValuesIn(kProductCases),
                         [](const ::testing::TestParamInfo<ProductCase>& param) {
                             const int l = param.param.productLevel;
                             // Test names take no minus sign, so level -1 becomes "Minus1".
                             return l < 0 ? "Minus" + std::to_string(-l) : "Level" + std::to_string(l);
                         });

TEST_F(FloorProductTest, EveryKindHasAMoneyEventOfItsOwn) {
    // Holds addresses: the 13 rows name "Product" four times, which leaves 10 distinct events. Two
    // kinds sharing one would give fewer.
    std::set<const hf::Event*> events;
    for (const ProductCase& c : kProductCases)
        events.insert(hf::Types().Find(c.className)->FindEvent("GetMoney"));
    EXPECT_EQ(events.size(), 10u);
    EXPECT_EQ(hf::Types().Find("Product")->FindEvent("GetMoney"), &hf::Product::GetMoney);
    EXPECT_EQ(hf::Types().Find("Product10")->FindEvent("GetMoney"), &hf::Product10::GetMoney);
}

struct SpeedCase {
    int machineSpeed;
    float speed;
};

TEST_F(FloorProductTest, BeltSpeedFollowsTheMachineSpeed) {
    // In units per second. The rows for 0, 1 and 12 are the machine speed divided by 10, while 11
    // has a value of its own, 2.2.
    const SpeedCase cases[] = {
        {1, 0.1f},     {2, 2 / 9.5f}, {3, 3 / 9.0f},   {4, 4 / 8.5f}, {5, 0.625f}, {6, 0.75f}, {7, 7 / 7.5f},
        {8, 8 / 7.5f}, {9, 9 / 7.0f}, {10, 10 / 7.0f}, {11, 2.2f},    {12, 1.2f},  {0, 0.0f},
    };
    FarBeltEnd();
    spawn_->SpawnCloud(spawn_->startPos);
    world().Frame();  // it starts
    hf::ProductBase* product = OnBelt().at(0);
    for (const SpeedCase& c : cases) {
        SharedState::MachineSpeed = c.machineSpeed;
        // Read before the frame, so the step shows that the new speed already moves the product in
        // the frame that picks it up: 2.2 / 60 is about 0.037.
        const float x = product->gameObject().position.x;
        world().Frame();
        EXPECT_FLOAT_EQ(product->_speed, c.speed) << "MachineSpeed " << c.machineSpeed;
        EXPECT_NEAR(product->gameObject().position.x - x, c.speed / 60, 1e-5)
            << "MachineSpeed " << c.machineSpeed;
    }
}

struct IntervalCase {
    int productLevel;
    int machineSpeed;
    float interval;
};

TEST_F(FloorProductTest, SpawnIntervalIsRecomputedEveryFrame) {
    // Levels 10 and 11 give 0.7 s at any machine speed listed, while level 9 still follows the
    // machine: 1.0 at 6, 2.0 at 1. That last row comes after 0.7, so the interval must be able to
    // grow again.
    const IntervalCase cases[] = {
        {1, 1, 2.0f}, {1, 0, 2.0f},  {1, 2, 1.5f},  {1, 3, 1.5f},  {1, 4, 1.0f},  {9, 6, 1.0f},
        {1, 7, 0.7f}, {1, 11, 0.7f}, {10, 1, 0.7f}, {10, 3, 0.7f}, {11, 1, 0.7f}, {9, 1, 2.0f},
    };
    for (const IntervalCase& c : cases) {
        SharedState::ProductLevel = c.productLevel;
        SharedState::MachineSpeed = c.machineSpeed;
        world().Frame();
        EXPECT_EQ(spawn_->spawnInterval, c.interval)
            << "ProductLevel " << c.productLevel << ", MachineSpeed " << c.machineSpeed;
    }
}

// An upgrade bought while products ride reaches them in the next frame; the spawner's rhythm
// changes only from the next re-armed attempt.
TEST_F(FloorProductTest, MachineSpeedReachesRidingProductsAtOnceAndTheRhythmAtTheNextAttempt) {
    FarBeltEnd();
    SharedState::Honey = 1000;
    std::vector<double> spawnTimes;
    hf::ProductBase* first = nullptr;
    bool upgraded = false;
    while (world().clock.Time() < 5.0) {
        const size_t before = OnBelt().size();
        world().Frame();
        // A spawn is seen as growth of the belt, which works because the far belt end keeps any
        // product from leaving.
        if (OnBelt().size() > before) spawnTimes.push_back(world().clock.Time());
        if (!first && !OnBelt().empty()) first = OnBelt()[0];
        // 3 s lies between the attempts at 2 s and 4 s, so the extra frame stepped in this block
        // cannot hide a spawn from the count.
        if (!upgraded && world().clock.Time() >= 3.0) {
            upgraded = true;
            ASSERT_NE(first, nullptr);
            EXPECT_FLOAT_EQ(first->_speed, 0.1f);
            SharedState::MachineSpeed = 11;
            const float x = first->gameObject().position.x;
            world().Frame();
            EXPECT_FLOAT_EQ(first->_speed, 2.2f);
            EXPECT_NEAR(first->gameObject().position.x - x, 2.2f / 60, 1e-5);
            // The field changes at once, yet the attempt armed at 2 s still comes at 4 s, as the
            // times below show.
            EXPECT_EQ(spawn_->spawnInterval, 0.7f);
        }
    }
    // 2 s (initial), 4 s (armed at 2 s with the old 2 s), then 0.7 s apart.
    ASSERT_EQ(spawnTimes.size(), 3u);
    EXPECT_NEAR(spawnTimes[0], 2.0, 1.0 / 60);
    EXPECT_NEAR(spawnTimes[1], 4.0, 1.0 / 60);
    // 4.0 + 0.7. The next attempt would come at 5.4 s, after the loop has ended, hence three times
    // in all.
    EXPECT_NEAR(spawnTimes[2], 4.7, 1.0 / 60);
}

// A product placed so that one frame puts it exactly on its line, the next one past it.
TEST_F(FloorProductTest, AProductExactlyOnItsLineIsPaidOnlyOnceItIsPast) {
    // A product from the spawner could otherwise pay into the Money checked here.
    spawn_->CancelInvoke();
    world().clock.SetFixedFrameTime(0.5f);
    SharedState::MachineSpeed = 5;  // 0.625 units/s: 0.3125 a frame, exact in binary
    // 1.6875 + 0.3125 is exactly 2.0, so the position can be compared without tolerance. The
    // second frame reaches 2.3125, past the line.
    hf::GameObject& o = world().Instantiate(world().FindTemplate("Product3"), {1.6875f, -1.25f, 0});
    // The speed of 0 given here does not hold: the first frame already moves the product at the
    // speed from MachineSpeed.
    o.Get<hf::Product3>()->StartFloating(0, 2.0f);
    hf::Handle<hf::GameObject> h(&o);
    world().Frame();
    EXPECT_EQ(SharedState::Money, 0);
    ASSERT_TRUE(h);
    EXPECT_EQ(o.position.x, 2.0f);
    world().Frame();
    EXPECT_FALSE(h);
    EXPECT_EQ(SharedState::Money, 30);
}

// What a listener sees while the event is raised: the shared state already paid, the product
// still there and its marker not yet made.
struct Seen {
    int raises = 0;
    float currentExp = 0;
    int TotolScore = 0, Money = 0, EaringMoney = 0;
    size_t products = 0, markers = 0;
};

TEST_F(FloorProductTest, PayoutIsInTheSharedStateWhenTheEventIsRaisedOnce) {
    hf::Tracked owner;
    Seen seen;
    int otherRaises = 0;
    // The event is class-wide and outlives this test, while the listener refers to locals. It must
    // be removed before they go, with the same owner and key as given here.
    hf::Product::GetMoney.Add(&owner, &seen, [&] {
        ++seen.raises;
        seen.currentExp = SharedState::currentExp;
        seen.TotolScore = SharedState::TotolScore;
        seen.Money = SharedState::Money;
        seen.EaringMoney = SharedState::EaringMoney;
        seen.products = OnBelt().size();
        seen.markers = world().FindAll(hf::FloatingTextHandler::StaticType()).size();
    });
    // Listens to another kind, to show that a payout raises only the event of its own class.
    hf::Product2::GetMoney.Add(&owner, &otherRaises, [&] { ++otherRaises; });
    SharedState::MachineSpeed = 11;
    // Pays for exactly one product, so a second raise could only come from the same one.
    SharedState::Honey = 10;
    SharedState::currentExp = 1.25f;
    SharedState::TotolScore = 7;
    SharedState::Money = 70;
    SharedState::EaringMoney = 700;
    Run(2.0 + 3.0);  // made at 2 s, 2.3 s on the belt
    EXPECT_EQ(seen.raises, 1);
    EXPECT_FLOAT_EQ(seen.currentExp, 11.25f);
    EXPECT_EQ(seen.TotolScore, 17);
    EXPECT_EQ(seen.Money, 80);
    EXPECT_EQ(seen.EaringMoney, 710);
    // The product still counts and no marker exists, so the event comes after the payment but
    // before both of these change.
    EXPECT_EQ(seen.products, 1u);
    EXPECT_EQ(seen.markers, 0u);
    EXPECT_EQ(otherRaises, 0);
    Run(3.0);
    EXPECT_EQ(seen.raises, 1);
    hf::Product::GetMoney.Remove(&owner, &seen);
    hf::Product2::GetMoney.Remove(&owner, &otherRaises);
}

}  // namespace
