// Trigger areas: contacts reported once as enter and once as exit, the point query, and the
// box and circle shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Runtime.h"
#include "engine/core/Component.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Codecs.h"
#include "support/EngineWorld.h"

namespace {

std::vector<std::string> contacts;

// Writes "Self>Tag+" on enter and "Self>Tag-" on exit; "?" marks an other that is gone.
class ProbeTouch : public hf::Component {
    HF_COMPONENT(ProbeTouch)
public:
    void OnTriggerEnter(const hf::Contact& c) override { Note(c, "+"); }
    void OnTriggerExit(const hf::Contact& c) override { Note(c, "-"); }
    void Note(const hf::Contact& c, const char* sign) {
        contacts.push_back(gameObject().name + ">" + std::string(c.tag) + (c.other ? "" : "?") + sign);
    }
};

HF_DESCRIBE(ProbeTouch, b) {}

using hf::test::TestOptions;

using Contacts = std::vector<std::string>;

class Triggers : public hf::test::WorldTest {
protected:
    void SetUp() override {
        hf::Types().Add(ProbeTouch::StaticType());
        contacts.clear();
    }
    hf::GameObject& Box(const std::string& name, hf::Vec3 at, hf::Vec2 size = {1, 1}) {
        hf::GameObject& o = world.CreateObject(name);
        o.tag = "T" + name;
        o.position = at;
        o.Add<hf::BoxCollider2D>().size = size;
        o.Add<ProbeTouch>();
        return o;
    }
    hf::GameObject& Circle(const std::string& name, hf::Vec3 at, float radius) {
        hf::GameObject& o = world.CreateObject(name);
        o.tag = "T" + name;
        o.position = at;
        o.Add<hf::CircleCollider2D>().radius = radius;
        o.Add<ProbeTouch>();
        return o;
    }
    Contacts Frame() {
        world.Frame();
        return std::exchange(contacts, {});
    }
};

TEST_F(Triggers, EnterAndExitOnceEach) {
    Box("A", {0, 0, 0});
    hf::GameObject& b = Box("B", {5, 0, 0});
    EXPECT_EQ(Frame(), Contacts{});
    b.position.x = 0.5f;
    EXPECT_EQ(Frame(), (Contacts{"A>TB+", "B>TA+"}));
    EXPECT_EQ(Frame(), Contacts{});
    b.position.x = 0.8f;  // still touching
    EXPECT_EQ(Frame(), Contacts{});
    b.position.x = 3;
    EXPECT_EQ(Frame(), (Contacts{"A>TB-", "B>TA-"}));
    EXPECT_EQ(Frame(), Contacts{});
    EXPECT_EQ(world.physics.ContactCount(), 0u);
}

TEST_F(Triggers, SeveralAtOnce) {
    Box("A", {0, 0, 0}, {4, 1});
    Circle("B", {-1, 0, 0}, 0.3f);
    Circle("C", {1, 0, 0}, 0.3f);
    const Contacts got = Frame();
    EXPECT_EQ(got.size(), 4u);
    for (const char* line : {"A>TB+", "A>TC+", "B>TA+", "C>TA+"})
        EXPECT_NE(std::find(got.begin(), got.end(), line), got.end()) << line;
    EXPECT_EQ(world.physics.ContactCount(), 2u);  // B and C do not touch each other
}

TEST_F(Triggers, ExitWhenTheOtherIsDestroyedCarriesItsTag) {
    Box("A", {0, 0, 0});
    hf::GameObject& b = Box("B", {0, 0, 0});
    Frame();
    b.tag = "Renamed";  // the tag last seen in contact is the one reported
    Frame();
    world.Destroy(b);
    EXPECT_EQ(Frame(), Contacts{});  // removed at the end of this frame
    EXPECT_EQ(Frame(), (Contacts{"A>Renamed?-"}));
}

TEST_F(Triggers, ExitWhenTheOtherHidesAndEnterWhenShown) {
    Box("A", {0, 0, 0});
    hf::GameObject& b = Box("B", {0, 0, 0});
    Frame();
    b.SetActive(false);
    EXPECT_EQ(Frame(), (Contacts{"A>TB-"}));  // the hidden one hears nothing
    b.SetActive(true);
    EXPECT_EQ(Frame(), (Contacts{"A>TB+", "B>TA+"}));
}

// A collider switched off ends its contacts while the others go on, and begins them again
// when switched back on.
TEST_F(Triggers, ASwitchedOffColliderEndsItsContactsAloneAndBeginsThemAgain) {
    Box("A", {0, 0, 0}, {4, 1});
    hf::GameObject& b = Box("B", {-1, 0, 0});
    Box("C", {1, 0, 0});
    EXPECT_EQ(Frame(), (Contacts{"A>TB+", "B>TA+", "A>TC+", "C>TA+"}));
    b.Get<hf::BoxCollider2D>()->enabled = false;
    EXPECT_EQ(Frame(), (Contacts{"A>TB-", "B>TA-"}));
    EXPECT_EQ(Frame(), Contacts{});
    EXPECT_EQ(world.physics.ContactCount(), 1u);
    b.Get<hf::BoxCollider2D>()->enabled = true;
    EXPECT_EQ(Frame(), (Contacts{"A>TB+", "B>TA+"}));
    EXPECT_EQ(world.physics.ContactCount(), 2u);
}

TEST_F(Triggers, PartsOfOneObjectDoNotTouchEachOther) {
    hf::GameObject& a = Box("A", {0, 0, 0});
    a.Add<hf::CircleCollider2D>();
    EXPECT_EQ(Frame(), Contacts{});
}

TEST_F(Triggers, PointQueryFindsTheShownColliderInFront) {
    hf::GameObject& a = Box("A", {0, 0, 0}, {2, 2});
    hf::GameObject& b = Circle("B", {0.5f, 0, 0}, 1);
    EXPECT_EQ(&world.physics.OverlapPoint({-0.9f, 0.9f})->gameObject(), &a);
    // Both cover this point and are drawn alike: the newer one is in front.
    EXPECT_EQ(&world.physics.OverlapPoint({0.9f, 0.9f})->gameObject(), &b);
    EXPECT_EQ(&world.physics.OverlapPoint({1.4f, 0})->gameObject(), &b);
    EXPECT_EQ(world.physics.OverlapPoint({3, 3}), nullptr);
    a.SetActive(false);
    EXPECT_EQ(&world.physics.OverlapPoint({0.5f, 0})->gameObject(), &b);
    EXPECT_EQ(world.physics.OverlapPoint({-0.9f, 0.9f}), nullptr);
}

// Whatever the order of creation, the collider whose object is drawn on top wins: a higher
// draw order, an interface object over the world, and of two colliders on one object the newer.
TEST_F(Triggers, PointQueryPrefersWhatIsDrawnOnTop) {
    struct Case {
        const char* name;
        int olderOrder, newerOrder;
        bool olderIsInterface;
        bool olderWins;
    };
    const Case cases[] = {
        {"drawn alike: the newer", 0, 0, false, false},
        {"older drawn later", 7, 3, false, true},
        {"newer drawn later", 3, 7, false, false},
        {"older on the interface", 0, 9, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hf::GameObject& older = Box("Older", {0, 0, 0}, {2, 2});
        older.order = c.olderOrder;
        older.ui = c.olderIsInterface;
        hf::GameObject& newer = Box("Newer", {0, 0, 0}, {1, 1});
        newer.order = c.newerOrder;
        hf::GameObject& expected = c.olderWins ? older : newer;
        EXPECT_EQ(&world.physics.OverlapPoint({0.25f, 0.25f})->gameObject(), &expected);
        world.Destroy(older);
        world.Destroy(newer);
        world.Frame();
    }
    hf::GameObject& one = Box("One", {0, 0, 0}, {2, 2});
    hf::Collider2D& second = one.Add<hf::CircleCollider2D>();
    world.OnActiveChanged(one, true);
    EXPECT_EQ(world.physics.OverlapPoint({0.1f, 0.1f}), &second);
}

struct ShapeCase {
    const char* name;
    bool firstIsCircle, secondIsCircle;
    hf::Vec3 second;
    bool touch;
};

class Shapes : public Triggers, public ::testing::WithParamInterface<ShapeCase> {};

// A unit box or a circle of radius 0.5 at the origin against another at `second`.
TEST_P(Shapes, Overlap) {
    const ShapeCase& c = GetParam();
    hf::GameObject& one = c.firstIsCircle ? Circle("A", {0, 0, 0}, 0.5f) : Box("A", {0, 0, 0});
    hf::GameObject& two = c.secondIsCircle ? Circle("B", c.second, 0.5f) : Box("B", c.second);
    const auto* x = static_cast<const hf::Collider2D*>(one.Components()[0].get());
    const auto* y = static_cast<const hf::Collider2D*>(two.Components()[0].get());
    EXPECT_EQ(hf::Overlap(*x, *y), c.touch);
    EXPECT_EQ(hf::Overlap(*y, *x), c.touch);
    EXPECT_EQ(Frame().size(), c.touch ? 2u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Shapes,
    ::testing::Values(ShapeCase{"BoxesEdgeToEdge", false, false, {1, 0, 0}, true},
                      ShapeCase{"BoxesApart", false, false, {1.01f, 0, 0}, false},
                      ShapeCase{"BoxesApartInY", false, false, {0, 1.2f, 0}, false},
                      ShapeCase{"CirclesTouching", true, true, {0.6f, 0.6f, 0}, true},
                      ShapeCase{"CirclesApartOnTheDiagonal", true, true, {0.75f, 0.75f, 0}, false},
                      // The box's corner: bounding boxes meet, the circle does not reach.
                      ShapeCase{"CircleOffTheBoxCorner", false, true, {0.9f, 0.9f, 0}, false},
                      ShapeCase{"CircleOnTheBoxCorner", false, true, {0.8f, 0.8f, 0}, true},
                      ShapeCase{"CircleAgainstTheBoxSide", true, false, {0.95f, 0.4f, 0}, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& i) { return std::string(i.param.name); });

TEST_F(Triggers, ScaleGrowsTheArea) {
    hf::GameObject& a = Box("A", {0, 0, 0});
    a.scale = {4, 1};
    Circle("B", {1.8f, 0, 0}, 0.1f);
    EXPECT_EQ(Frame().size(), 2u);
}

}  // namespace
