// The pests in the whole factory: the layout of their paths, the tap that finds a pest over a
// honeycomb, and the honeycombs' drain while a pest eats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "game/factory/GameController.h"
#include "game/floor/HoneyComb.h"
#include "game/pests/PestFixture.h"
#include "game/pests/SnailWaypoint.h"

namespace {

using hf::GameController;
using hf::SharedState;
using hf::Vec3;

class PestFactoryTest : public hf::test::PestTest {
protected:
    // The factory with only the honeycombs touching the honey, and one pest kind.
    void Open(const char* pestTemplate) {
        Load("Game", pestTemplate);
        for (const char* spawner : {"BeeGenerator", "ProductSpawn"}) {
            hf::GameObject* object = world().Find(spawner);
            object->SetActive(false);
            for (const auto& c : object->Components()) c->CancelInvoke();
        }
        SharedState::Level = 3;
        SharedState::Honey = 90;
        // How to play is read: its panel, open on a first game, would take every click.
        world().FindFirst<GameController>()->PopupHowtoPlay->SetActive(false);
    }
    // Every shown collider of the scene that is not a part of `pest` and touches one of its parts.
    std::vector<std::string> Touching(const hf::GameObject& pest) const {
        std::vector<const hf::Collider2D*> own, others;
        for (const auto& o : rt_->world.Objects()) {
            if (!o || !o->ActiveInHierarchy() || o->DestroyPending()) continue;
            const bool part = o.get() == &pest || o->Parent() == &pest;
            for (const auto& c : o->Components())
                if (auto* col = dynamic_cast<const hf::Collider2D*>(c.get()); col && col->isTrigger)
                    (part ? own : others).push_back(col);
        }
        std::vector<std::string> names;
        for (const hf::Collider2D* a : own)
            for (const hf::Collider2D* b : others)
                if (hf::Overlap(*a, *b)) names.push_back(b->gameObject().name);
        return names;
    }
    hf::GameObject& Comb(const char* name) { return *world().Find(name); }
    static bool Draining(const hf::GameObject& comb) { return comb.anim.Get("Contact"); }
    // Runs until `done` holds or `seconds` have passed; false on time-out.
    template <class Done>
    bool RunUntil(double seconds, Done done) {
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
};

struct PathCase {
    const char* pestTemplate;
    const char* endsOn;  // the honeycomb it eats at, or null for an animal that leaves at the exit
};

// A copy appears touching nothing; its path has two waypoints or more and reaches no trigger
// in its first 10 s; it turns at a "Flip" marker, then back at a "FlipFalse" one, and it ends
// within 90 s: on a honeycomb, or for the animals at the exit after the second marker.
TEST_F(PestFactoryTest, EveryPathKeepsTheLayoutsPromises) {
    const PathCase cases[] = {{"Snail", "HoneyComb2"}, {"Bear", "HoneyComb"}, {"Rabbit", nullptr},
                              {"Porcupine", nullptr},  {"Bearcat", nullptr},  {"Chameleon", nullptr}};
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.pestTemplate);
        Open(c.pestTemplate);
        StopSpawner();
        const hf::Handle<hf::GameObject> pest(&Copy(c.pestTemplate));
        EXPECT_TRUE(Touching(*pest).empty());
        Frames(1);
        const size_t waypoints = pest->Get<hf::SnailWaypoint>()->waypoints.points.size();
        EXPECT_GE(waypoints, 2u);
        EXPECT_FALSE(RunUntil(10, [&] { return !Touching(*pest).empty(); }));
        bool turned = false, turnedBack = false;
        const bool ended = RunUntil(80, [&] {
            if (!pest || pest->DestroyPending()) return true;
            turned = turned || pest->flipX;
            turnedBack = turnedBack || (turned && !pest->flipX);
            return hf::SnailWaypoint::waypointIndex == static_cast<int>(waypoints);
        });
        EXPECT_TRUE(ended);
        EXPECT_TRUE(turned);
        EXPECT_TRUE(turnedBack);
        if (c.endsOn) {
            EXPECT_TRUE(pest && !pest->DestroyPending());
            EXPECT_TRUE(Draining(Comb(c.endsOn)));
        } else {
            EXPECT_TRUE(!pest || pest->DestroyPending());
            EXPECT_TRUE(world().log.Contains("Contact"));
        }
    }
}

// A snail eating on a honeycomb is drawn over it, so a tap there finds the snail; before, the
// older honeycomb took every tap and the snail could never be removed.
TEST_F(PestFactoryTest, ATapOnASnailOverAHoneycombFindsTheSnail) {
    Open("Snail");
    hf::GameObject& comb = Comb("HoneyComb2");
    ASSERT_TRUE(RunUntil(90, [&] { return Pest() && hf::SnailWaypoint::waypointIndex == 4; }));
    hf::GameObject& snail = *Pest();
    EXPECT_EQ(snail.WorldPosition().x, comb.WorldPosition().x);
    SharedState::Money = 0;
    const Vec3 onBoth{comb.WorldPosition().x - 0.25f, comb.WorldPosition().y, 0};
    Click(onBoth);
    EXPECT_EQ(SharedState::Money, 5);
    EXPECT_TRUE(Pests().empty());
    Frames(1);
    EXPECT_FALSE(Draining(comb));  // the removed snail counts as leaving
}

// The drain comes at once when a pest's mouth is in, with a marker saying so, then every 5 s
// ("Contact", the snail) or 2 s ("Contact2", the animals), and ends when the pest leaves or is
// removed.
TEST_F(PestFactoryTest, APestDrainsTheHoneycombItEatsAt) {
    struct Case {
        const char* pestTemplate;
        double period;
    };
    for (const Case c : {Case{"Snail", 5}, Case{"Rabbit", 2}}) {
        SCOPED_TRACE(c.pestTemplate);
        Open(c.pestTemplate);
        hf::GameObject& comb = Comb("HoneyComb2");
        ASSERT_TRUE(RunUntil(90, [&] { return Draining(comb); }));
        const hf::GameObject& marker = *comb.FindChild("PestMarker");
        EXPECT_TRUE(marker.ActiveSelf());  // the player is told why the honey goes
        const double entered = world().clock.Time();
        std::vector<double> drains;
        int32_t honey = SharedState::Honey;
        ASSERT_TRUE(RunUntil(12, [&] {
            if (SharedState::Honey != honey) {
                EXPECT_EQ(SharedState::Honey, honey - 3);
                drains.push_back(world().clock.Time() - entered);
                honey = SharedState::Honey;
            }
            return drains.size() == 2 || !Draining(comb);
        }));
        ASSERT_EQ(drains.size(), 2u);
        EXPECT_DOUBLE_EQ(drains[0], 1.0 / 64);  // the frame after the contact began
        EXPECT_DOUBLE_EQ(drains[1], c.period);  // the repeat counts from the contact
        // Out, or tapped away: no more drains.
        if (hf::GameObject* pest = Pest(); pest && Draining(comb)) {
            const Vec3 at = pest->WorldPosition();
            Touch(at);
            Touch(at, hf::TouchPhase::Ended);
        }
        ASSERT_TRUE(RunUntil(10, [&] { return !Draining(comb); }));
        EXPECT_FALSE(marker.ActiveSelf());
        honey = SharedState::Honey;
        Run(c.period * 2);
        EXPECT_EQ(SharedState::Honey, honey);
    }
}

// A visitor that leaves the honeycomb where a snail eats stops the snail's drain too.
TEST_F(PestFactoryTest, TheFirstToLeaveStopsTheDrainOfAll) {
    Open("Snail");
    hf::GameObject& comb = Comb("HoneyComb2");
    ASSERT_TRUE(RunUntil(90, [&] { return Draining(comb); }));
    hf::GameObject& visitor = world().CreateObject("Visitor");
    visitor.tag = "Contact2";
    visitor.position = comb.position;
    visitor.Add<hf::BoxCollider2D>().size = {0.2f, 0.2f};
    Run(1);
    visitor.position = {-3, -2.5f, 0};
    Frames(1);
    EXPECT_FALSE(Draining(comb));
    EXPECT_NE(Pest(), nullptr);  // the snail is still inside
    const int32_t honey = SharedState::Honey;
    Run(11);
    EXPECT_EQ(SharedState::Honey, honey);
}

}  // namespace
