// A scene split over several files repeats a root (one interface canvas per panel file): a
// path reaches the objects under every copy, the first copy first.
#include <gtest/gtest.h>

#include "tests/support/EngineWorld.h"

namespace hf::test {
namespace {

using RepeatedRoot = WorldTest;

TEST_F(RepeatedRoot, PathsResolveUnderEveryCopyOfTheRoot) {
    GameObject& header = world.CreateObject("Canvas");
    GameObject& money = world.CreateObject("MoneyTMP", &header);
    GameObject& report = world.CreateObject("Canvas");
    GameObject& reportMoney = world.CreateObject("MoneyTMP", &world.CreateObject("PopupReport", &report));
    GameObject& title = world.CreateObject("Title", &report);

    struct Case {
        const char* path;
        GameObject* found;
    };
    for (const Case& c : {Case{"Canvas", &header}, Case{"Canvas/MoneyTMP", &money},
                          Case{"Canvas/PopupReport/MoneyTMP", &reportMoney}, Case{"Canvas/Title", &title},
                          Case{"Canvas/Nothing", nullptr}, Case{"Nothing/Title", nullptr}})
        EXPECT_EQ(world.Find(c.path), c.found) << c.path;

    // A copy on its way out is skipped.
    world.Destroy(report);
    world.Frame();
    EXPECT_EQ(world.Find("Canvas/Title"), nullptr);
    EXPECT_EQ(world.Find("Canvas/MoneyTMP"), &money);
}

}  // namespace
}  // namespace hf::test
