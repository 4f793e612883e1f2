// The objects without a parent, as Roots() and a search by path see them: in creation order
// whatever went below another object or came back up, and gone once removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineWorld.h"

namespace {

using Objects = std::vector<hf::GameObject*>;

class Roots : public hf::test::WorldTest {};

TEST_F(Roots, StayInCreationOrderAsObjectsGoBelowOthersAndComeBackUp) {
    hf::GameObject& a = world.CreateObject("A");
    hf::GameObject& b = world.CreateObject("B", &a);
    hf::GameObject& c = world.CreateObject("C");
    hf::GameObject& d = world.CreateObject("D");
    EXPECT_EQ(world.Roots(), (Objects{&a, &c, &d}));
    b.SetParent(nullptr);  // made before C: it comes up before it
    EXPECT_EQ(world.Roots(), (Objects{&a, &b, &c, &d}));
    EXPECT_EQ(world.Find("B"), &b);
    c.SetParent(&d);
    EXPECT_EQ(world.Roots(), (Objects{&a, &b, &d}));
    EXPECT_EQ(world.Find("C"), nullptr);
    EXPECT_EQ(world.Find("D/C"), &c);
    c.SetParent(nullptr);
    EXPECT_EQ(world.Roots(), (Objects{&a, &b, &c, &d}));
    world.Destroy(b);
    world.Frame();
    EXPECT_EQ(world.Roots(), (Objects{&a, &c, &d}));
    EXPECT_EQ(world.Find("B"), nullptr);
}

// Enough removals to close the list's gaps, with a lifted object among the survivors.
TEST_F(Roots, KeepTheirOrderWhenManyGo) {
    std::vector<hf::GameObject*> made;
    for (int i = 0; i < 200; ++i) made.push_back(&world.CreateObject("O" + std::to_string(i)));
    hf::GameObject& child = world.CreateObject("Child", made[10]);
    child.SetParent(nullptr);
    Objects expected;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0)
            expected.push_back(made[static_cast<size_t>(i)]);
        else
            world.Destroy(*made[static_cast<size_t>(i)]);
    }
    expected.push_back(&child);
    world.Frame();
    EXPECT_EQ(world.Roots(), expected);
    EXPECT_EQ(world.Find("Child"), &child);
}

}  // namespace
