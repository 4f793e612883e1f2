// Class-wide events: empty to start with, and safe to change while being raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace {

struct Events : ::testing::Test {
    hf::Event event;
    std::string heard;
    hf::Tracked a, b, c;
    const int keyOne = 0, keyTwo = 0;  // listener keys: any address will do
};

TEST_F(Events, EmptyRaiseDoesNothing) {
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Raise();
    event.Remove(&a, &keyOne);  // removing what is not there is harmless
    event.Raise();
}

TEST_F(Events, ListenersHearInTheOrderAdded) {
    event.Add(&a, &keyOne, [this] { heard += "a"; });
    event.Add(&b, &keyOne, [this] { heard += "b"; });
    event.Add(nullptr, &keyOne, [this] { heard += "n"; });  // no owner: always called
    event.Raise();
    EXPECT_EQ(heard, "abn");
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST_F(Events, AddedDuringARaiseHearsFromTheNextRaise) {
    event.Add(&a, &keyOne, [this] {
        heard += "a";
        if (heard.size() == 1) event.Add(&b, &keyOne, [this] { heard += "b"; });
    });
    event.Raise();
    EXPECT_EQ(heard, "a");
    event.Raise();
    EXPECT_EQ(heard, "aab");
}

TEST_F(Events, RemovedDuringARaiseLeavesTheRaiseWhole) {
    // A listener removes itself and the one after it: this raise still reaches every listener
    // it began with; the next one only what is left.
    event.Add(&a, &keyOne, [this] {
        heard += "a";
        event.Remove(&a, &keyOne);
        event.Remove(&b, &keyOne);
    });
    event.Add(&b, &keyOne, [this] { heard += "b"; });
    event.Add(&c, &keyOne, [this] { heard += "c"; });
    event.Raise();
    EXPECT_EQ(heard, "abc");
    event.Raise();
    EXPECT_EQ(heard, "abcc");
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST_F(Events, RemoveTakesTheNewestMatchOfOwnerAndKey) {
    event.Add(&a, &keyOne, [this] { heard += "1"; });
    event.Add(&a, &keyTwo, [this] { heard += "2"; });
    event.Add(&a, &keyOne, [this] { heard += "3"; });
    event.Add(&b, &keyOne, [this] { heard += "b"; });
    event.Remove(&a, &keyOne);
    event.Raise();
    EXPECT_EQ(heard, "12b");
}

TEST_F(Events, DeadOwnersAreSkipped) {
    auto owner = std::make_unique<hf::Tracked>();
    event.Add(owner.get(), &keyOne, [this] { heard += "dead"; });
    event.Add(&a, &keyOne, [this] { heard += "a"; });
    owner.reset();
    EXPECT_EQ(event.ListenerCount(), 1u);
    event.Raise();
    EXPECT_EQ(heard, "a");
}

TEST_F(Events, ListenersOfDeadOwnersAreLetGo) {
    // What a dead listener holds is released once the list next changes.
    auto held = std::make_shared<int>(0);
    auto owner = std::make_unique<hf::Tracked>();
    event.Add(owner.get(), &keyOne, [held] {});
    owner.reset();
    EXPECT_EQ(held.use_count(), 2);
    event.Add(&a, &keyOne, [] {});
    EXPECT_EQ(held.use_count(), 1);
}

TEST_F(Events, OwnerDestroyedDuringARaiseIsNotCalled) {
    auto owner = std::make_unique<hf::Tracked>();
    event.Add(&a, &keyOne, [&] {
        heard += "a";
        owner.reset();
    });
    event.Add(owner.get(), &keyOne, [this] { heard += "dead"; });
    event.Raise();
    EXPECT_EQ(heard, "a");
}

TEST_F(Events, ClearEmptiesIt) {
    event.Add(&a, &keyOne, [this] { heard += "a"; });
    event.Clear();
    event.Raise();
    EXPECT_EQ(heard, "");
    EXPECT_EQ(event.ListenerCount(), 0u);
}

}  // namespace
