// Honeycombs: the drain timers per tagged visitor and the first-leaver rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Runtime.h"
#include "engine/physics/Physics.h"
#include "game/floor/HoneyComb.h"
#include "game/state/SharedState.h"
#include "tests/game/floor/FloorFixture.h"

namespace {

using hf::SharedState;

class FloorHoneyCombTest : public hf::test::FloorTest {
protected:
    void SetUp() override {
        LoadFloor(7);
        SharedState::Honey = 1000;
        // Only the honeycombs touch the honey here.
        for (const char* spawner : {"BeeGenerator", "ProductSpawn"}) {
            hf::GameObject* spawnerObject = world().Find(spawner);
            ASSERT_NE(spawnerObject, nullptr);
            spawnerObject->SetActive(false);
            for (const auto& c : spawnerObject->Components()) c->CancelInvoke();
        }
        comb_ = world().Find("HoneyComb");
        ASSERT_NE(comb_, nullptr);
        ASSERT_NE(comb_->Get<hf::HoneyComb>(), nullptr);
    }
    // A small tagged visitor, waiting off screen.
    hf::GameObject& Visitor(const std::string& tag) {
        hf::GameObject& v = world().CreateObject("Visitor");
        v.tag = tag;
        v.position = {-100, -100, 0};
        v.Add<hf::BoxCollider2D>().size = {0.2f, 0.2f};
        world().OnActiveChanged(v, true);
        return v;
    }
    void Enter(hf::GameObject& v, const hf::GameObject& comb) { v.position = comb.position; }
    void Leave(hf::GameObject& v) { v.position = {-100, -100, 0}; }
    bool Draining(const hf::GameObject& comb) const { return comb.anim.Get("Contact"); }

    hf::GameObject* comb_ = nullptr;
};

TEST_F(FloorHoneyCombTest, TheAnimatorIsTheHoneycombsOwnObject) {
    EXPECT_TRUE(comb_->Get<hf::HoneyComb>()->animator.Is(comb_));
    EXPECT_FALSE(Draining(*comb_));
}

struct DrainCase {
    const char* tag;
    float period;
    int drainsIn9s;  // at once, then every period
};

TEST_F(FloorHoneyCombTest, ATaggedVisitorDrainsTheLevelAtOnceAndThenEveryPeriod) {
    const DrainCase cases[] = {{"Contact", 5, 2}, {"Contact2", 2, 5}};
    for (const DrainCase& c : cases) {
        SCOPED_TRACE(c.tag);
        SharedState::Honey = 1000;
        world().log.Clear();
        hf::GameObject& v = Visitor(c.tag);
        Enter(v, *comb_);
        world().Frame();  // the contact begins at the end of this frame
        EXPECT_TRUE(world().log.Contains(c.tag));
        EXPECT_TRUE(Draining(*comb_));
        EXPECT_EQ(SharedState::Honey, 1000);
        world().Frame();  // the first drain, at once
        EXPECT_EQ(SharedState::Honey, 1000 - 7);
        Run(c.period - 2.0 / 60);
        EXPECT_EQ(SharedState::Honey, 1000 - 7);
        Run(2.0 / 60);
        EXPECT_EQ(SharedState::Honey, 1000 - 14);
        Run(9.0 - c.period - 1.0 / 60);
        EXPECT_EQ(SharedState::Honey, 1000 - 7 * c.drainsIn9s);
        Leave(v);
        world().Frame();
        EXPECT_FALSE(Draining(*comb_));
        Run(10);
        EXPECT_EQ(SharedState::Honey, 1000 - 7 * c.drainsIn9s);
        world().Destroy(v);
    }
}

// Nothing clamps the tank here: the frame tick that raises it back to empty is not in this scene.
TEST_F(FloorHoneyCombTest, DrainingHasNoLowerBoundOfItsOwn) {
    SharedState::Honey = 3;
    Enter(Visitor("Contact2"), *comb_);
    Run(3.0 / 60);
    EXPECT_EQ(SharedState::Honey, -4);
}

TEST_F(FloorHoneyCombTest, OtherTagsAreIgnoredComingAndGoing) {
    hf::GameObject& tagged = Visitor("Contact2");
    hf::GameObject& plain = Visitor("");
    hf::GameObject& other = Visitor("Player");
    Enter(plain, *comb_);
    Enter(other, *comb_);
    Run(3);
    EXPECT_EQ(SharedState::Honey, 1000);
    EXPECT_FALSE(Draining(*comb_));
    EXPECT_FALSE(world().log.Contains("Contact"));
    Enter(tagged, *comb_);
    Run(1);
    Leave(plain);
    Leave(other);
    Run(3);  // drains at once and at 2 s
    EXPECT_TRUE(Draining(*comb_));
    EXPECT_EQ(SharedState::Honey, 1000 - 14);
}

TEST_F(FloorHoneyCombTest, EachVisitorDrainsOnItsOwnTimerAndTheFirstToLeaveStopsThemAll) {
    hf::GameObject& snail = Visitor("Contact");
    hf::GameObject& rabbit = Visitor("Contact2");
    hf::GameObject* comb2 = world().Find("HoneyComb2");
    ASSERT_NE(comb2, nullptr);
    hf::GameObject& neighbour = Visitor("Contact2");
    Enter(snail, *comb_);
    Enter(rabbit, *comb_);
    Enter(neighbour, *comb2);
    Run(4.5 / 60);
    EXPECT_EQ(SharedState::Honey, 1000 - 3 * 7);  // three first drains side by side
    Run(4.5);
    // snail: 0, 5 s -> 1 so far; rabbit and neighbour: 0, 2, 4 s -> 3 each
    EXPECT_EQ(SharedState::Honey, 1000 - 7 * (1 + 3 + 3));
    Leave(snail);
    world().Frame();
    EXPECT_FALSE(Draining(*comb_));  // though the rabbit is still inside
    EXPECT_TRUE(Draining(*comb2));   // the other honeycomb goes on
    const int left = SharedState::Honey;
    Run(2.0);  // only the neighbour drains, once, at 6 s
    EXPECT_EQ(SharedState::Honey, left - 7);
    // Coming back starts a fresh timer with a drain at once.
    Enter(snail, *comb_);
    Run(2.0 / 60);
    EXPECT_TRUE(Draining(*comb_));
    EXPECT_EQ(SharedState::Honey, left - 14);
}

}  // namespace
