// The tap targets: the family's rows, paying once per tap by touch or by mouse, the held
// finger, exact tags, and the animals that leave unpaid at an exit.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics.h"
#include "game/pests/PestFixture.h"
#include "game/pests/SnailWaypoint.h"

namespace {

using hf::MonsterSpawnerControl;
using hf::SharedState;

// Taps and exits are played on one pest at a time, and the money, the class-wide spawn flag, the
// log and the scene's objects show what came of them. A table with one row per kind drives the
// tests that must hold for all six kinds; the others pick a single kind. Each test begins with
// Walked, which loads a fresh scene, so money and flag have to be set after it, not before. Touch
// and Click each run one frame, so a pest's position is copied before a tap that removes it.
struct KindCase {
    const char* pestTemplate;
    const char* tapClass;
    const char* tag;
    int reward;
    const char* floatingField;
    const char* floatingTemplate;
    const char* moneyEvent;
    bool leavesOnContact;
};

// The tags are matched letter for letter, so their uneven capitals matter. Three rows share the
// field floatingPointsRabbit with Rabbit's template replaced by their own: the field name belongs
// to the tap class, the template to the kind. The last column is true for the kinds that an exit
// removes.
const KindCase kKinds[] = {
    {"Snail", "Touch", "snail", 5, "floatingPointsSnail", "FloatingPointsSnail", "GetMoneybyTouch", false},
    {"Rabbit", "TouchRabbit", "rabbit", 10, "floatingPointsRabbit", "FloatingPointsRabbit",
     "GetMoneybyTouchRabbit", true},
    {"Porcupine", "TouchPorcupine", "Porcupine", 20, "floatingPointsRabbit", "FloatingPointsPorcupine",
     "GetMoneybyTouchPorcupine", true},
    {"Bearcat", "TouchBearCat", "Bearcat", 25, "floatingPointsRabbit", "FloatingPointsBearcat",
     "GetMoneybyTouchBearCat", true},
    {"Bear", "TouchBear", "bear", 30, "floatingPointsBear", "FloatingPointsBear", "GetMoneybyTouchBear",
     false},
    {"Chameleon", "TouchChameleons", "Chameleons", 50, "floatingPointsChameleons", "FloatingPointsChameleon",
     "GetMoneybyTouchChameleons", true},
};

class PestTapTargetTest : public hf::test::PestTest {
protected:
    // One pest of a kind, walked a few seconds onto the floor.
    hf::GameObject& Walked(const char* pestTemplate) {
        // Loading with a template name leaves the spawner one kind to choose from, so the pest
        // that comes is known.
        Load("GamePests", pestTemplate);
        // The first pest comes with the first frame and the next tick is at 15 s, so after 6 s
        // there is exactly one. Pest() gives null for any other number.
        Run(6);
        hf::GameObject* pest = Pest();
        EXPECT_NE(pest, nullptr);
        return *pest;
    }
    // Objects waiting for removal are left out, so a count of 1 means one live copy.
    size_t Copies(const std::string& name) const {
        size_t n = 0;
        for (const auto& o : rt_->world.Objects())
            if (o && !o->DestroyPending() && o->name == name) ++n;
        return n;
    }
    // Null when no object has the name, so the count is asserted before the result is used.
    const hf::GameObject* CopyNamed(const std::string& name) const {
        for (const auto& o : rt_->world.Objects())
            if (o && o->name == name) return o.get();
        return nullptr;
    }
};

TEST_F(PestTapTargetTest, EachKindHasItsRowAndPaysItsRewardOnceByTouchOrByClick) {
    for (const KindCase& k : kKinds) {
        for (const bool byMouse : {false, true}) {
            SCOPED_TRACE(std::string(k.pestTemplate) + (byMouse ? " by mouse" : " by touch"));
            hf::GameObject& pest = Walked(k.pestTemplate);
            const hf::TypeInfo* type = hf::Types().Find(k.tapClass);
            ASSERT_NE(type, nullptr);
            ASSERT_NE(pest.Get(*type), nullptr);
            EXPECT_EQ(pest.tag, k.tag);
            ASSERT_NE(type->FindField(k.floatingField), nullptr);
            hf::Event* event = type->FindEvent(k.moneyEvent);
            ASSERT_NE(event, nullptr);
            int raised = 0;
            int moneySeen = 0;
            event->Add(nullptr, &raised, [&] {
                ++raised;
                moneySeen = SharedState::Money;
            });
            SharedState::Money = 100;
            SharedState::EaringMoney = 7;
            const hf::Vec3 where = pest.WorldPosition();
            world().log.Clear();
            if (byMouse)
                Click(where);
            else
                Touch(where);
            EXPECT_EQ(SharedState::Money, 100 + k.reward);
            EXPECT_EQ(SharedState::EaringMoney, 7 + k.reward);
            EXPECT_EQ(raised, 1);
            EXPECT_EQ(moneySeen, 100 + k.reward);  // the money is in when the event is raised
            EXPECT_TRUE(MonsterSpawnerControl::spawnAllowed);
            EXPECT_TRUE(world().log.Contains("---> Hit: "));
            EXPECT_EQ(world().log.Contains(k.pestTemplate), byMouse);  // a click names what it hit
            EXPECT_EQ(Pests().size(), 0u);
            ASSERT_EQ(Copies(k.floatingTemplate), 1u);
            const hf::Vec3 shown = CopyNamed(k.floatingTemplate)->WorldPosition();
            EXPECT_FLOAT_EQ(shown.x, where.x);
            EXPECT_FLOAT_EQ(shown.y, where.y);
            // The pest has gone: more taps there pay nothing.
            Touch(where, hf::TouchPhase::Ended);
            Touch(where);
            Click(where);
            EXPECT_EQ(SharedState::Money, 100 + k.reward);
            EXPECT_EQ(raised, 1);
            event->Remove(nullptr, &raised);
        }
    }
}

TEST_F(PestTapTargetTest, ATouchAndAMousePressInOneFramePayOnce) {
    hf::GameObject& pest = Walked("Chameleon");
    SharedState::Money = 0;
    world().input.mouseDown[0] = true;
    world().input.mousePosition = world().camera.WorldToScreen(pest.WorldPosition());
    Touch(pest.WorldPosition());
    EXPECT_EQ(SharedState::Money, 50);
    EXPECT_EQ(LogCount("---> Hit: "), 1u);
}

// Only the frame in which the finger comes down counts, wherever it is held or moved later.
TEST_F(PestTapTargetTest, AHeldOrMovedFingerDoesNotPay) {
    hf::GameObject& pest = Walked("Snail");
    SharedState::Money = 0;
    const hf::Vec3 beside{pest.WorldPosition().x, pest.WorldPosition().y + 2, 0};
    Touch(beside);
    for (const hf::TouchPhase phase : {hf::TouchPhase::Moved, hf::TouchPhase::Stationary}) {
        Touch(pest.WorldPosition(), phase);
        EXPECT_EQ(SharedState::Money, 0);
    }
    Touch(pest.WorldPosition(), hf::TouchPhase::Ended);
    Frames(1);
    // Down on the pest: it pays; the next pest that comes under the finger still held does not.
    const hf::Vec3 finger = pest.WorldPosition();
    Touch(finger);
    EXPECT_EQ(SharedState::Money, 5);
    hf::GameObject& next = Copy("Snail");
    Frames(1);
    next.Get<hf::SnailWaypoint>()->moveSpeed = 0;
    next.SetWorldPosition(finger);
    Frames(3);
    EXPECT_EQ(hf::TouchPhase::Stationary, world().input.touch.phase);
    EXPECT_EQ(Pest(), &next);
    EXPECT_EQ(SharedState::Money, 5);
}

TEST_F(PestTapTargetTest, TagsAreComparedExactly) {
    hf::GameObject& pest = Walked("Bearcat");
    SharedState::Money = 0;
    // A look-alike under the pointer, in front of the pest.
    hf::GameObject& lookAlike = world().CreateObject("LookAlike");
    lookAlike.tag = "BearCat";
    lookAlike.order = 99;
    lookAlike.position = pest.WorldPosition();
    lookAlike.Add<hf::BoxCollider2D>().size = {0.2f, 0.2f};
    world().log.Clear();
    Touch(pest.WorldPosition());
    Touch(pest.WorldPosition(), hf::TouchPhase::Ended);
    Click(pest.WorldPosition());
    EXPECT_EQ(SharedState::Money, 0);
    EXPECT_EQ(Pest(), &pest);
    // The click writes the name of what it hit, and nothing else happens.
    EXPECT_TRUE(world().log.Contains("LookAlike"));
    EXPECT_FALSE(world().log.Contains("---> Hit: "));
    // Empty ground.
    Click({-3, -2.5f, 0});
    EXPECT_EQ(SharedState::Money, 0);
}

TEST_F(PestTapTargetTest, OnlyTheFourAnimalsLeaveUnpaidAtAnExit) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.pestTemplate);
        hf::GameObject& pest = Walked(k.pestTemplate);
        hf::Event* event = hf::Types().Find(k.tapClass)->FindEvent(k.moneyEvent);
        int raised = 0;
        event->Add(nullptr, &raised, [&] { ++raised; });
        SharedState::Money = 0;
        MonsterSpawnerControl::spawnAllowed = false;
        world().log.Clear();
        hf::GameObject& exit = *world().Find("PestExit");
        exit.position = pest.WorldPosition();
        Frames(2);
        EXPECT_EQ(Pests().empty(), k.leavesOnContact);
        EXPECT_EQ(MonsterSpawnerControl::spawnAllowed, k.leavesOnContact);
        EXPECT_EQ(world().log.Contains("Contact"), k.leavesOnContact);
        EXPECT_EQ(SharedState::Money, 0);
        EXPECT_EQ(raised, 0);
        EXPECT_EQ(Copies(k.floatingTemplate), 0u);
        event->Remove(nullptr, &raised);
    }
}

// A tap target does not ask whose collider it hit: two pests of one kind both pay and go.
TEST_F(PestTapTargetTest, TwoPestsOfOneKindBothPayForOneTap) {
    hf::GameObject& first = Walked("Rabbit");
    hf::GameObject& second = Copy("Rabbit");
    Frames(1);
    second.SetWorldPosition({-3, -2.5f, 0});
    SharedState::Money = 0;
    Touch(first.WorldPosition());
    EXPECT_EQ(SharedState::Money, 20);
    EXPECT_TRUE(Pests().empty());
}

}  // namespace
