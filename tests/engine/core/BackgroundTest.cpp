// Work beside the frames: parts on threads of their own where the build has threads, in
// slices of the frame's polls where it has none; the same results and errors either way.
#include "engine/core/Background.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Polls as a frame would, a slice a time, until the job is done (with threads, giving its
// threads a moment between polls); the number of polls it took.
template <class R>
int PollUntilReady(hf::Background<R>& job, size_t slice) {
    int polls = 1;
    for (; !job.Poll(slice) && polls < 5000; ++polls)
        if (hf::kThreads) std::this_thread::sleep_for(1ms);
    return polls;
}

TEST(Background, ResultsComeInTheOrderOfTheirPartsAndTheFirstErrorIsRethrown) {
    hf::Background<std::string> job;
    job.Start(
        5, [](size_t i) { return std::string(i, 'x'); }, 3);
    EXPECT_TRUE(job.Started());
    EXPECT_EQ(job.Take(), (std::vector<std::string>{"", "x", "xx", "xxx", "xxxx"}));
    EXPECT_FALSE(job.Started());

    job.Start(6, [](size_t i) -> std::string {
        if (i == 2 || i == 4) throw std::runtime_error("part " + std::to_string(i));
        return "made";
    });
    PollUntilReady(job, 2);
    try {
        job.Take();
        ADD_FAILURE() << "the error of part 2 was lost";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 2");
    }
    EXPECT_FALSE(job.Started()) << "a job that threw is over as well";

    job.Start(0, [](size_t) { return std::string("never"); });
    EXPECT_TRUE(job.Poll());
    EXPECT_TRUE(job.Take().empty());
}

TEST(Background, PartsRunOnThreadsOfTheirOwnOrASliceAPoll) {
    std::atomic<size_t> made{0}, exits{0};
    hf::Background<std::thread::id> job;
    job.Start(
        7,
        [&](size_t) {
            ++made;
            return std::this_thread::get_id();
        },
        2, [&] { ++exits; });
    if (hf::kThreads) {
        PollUntilReady(job, 3);
    } else {
        EXPECT_EQ(made, 0u) << "nothing runs before the frame polls";
        std::vector<size_t> afterEachPoll;
        for (int poll = 0; poll < 3; ++poll) {
            EXPECT_EQ(job.Poll(3), poll == 2);
            afterEachPoll.push_back(made);
        }
        EXPECT_EQ(afterEachPoll, (std::vector<size_t>{3, 6, 7}));
    }
    ASSERT_TRUE(job.Ready());
    for (const std::thread::id& id : job.Take())
        EXPECT_EQ(id == std::this_thread::get_id(), !hf::kThreads) << "the frame's own thread runs them";
    EXPECT_EQ(exits, hf::kThreads ? 2u : 0u) << "each thread of the job ends with its exit step";
}

TEST(Background, TakingWaitsForTheRestOrRunsItHere) {
    hf::Background<size_t> job;
    job.Start(40, [](size_t i) {
        std::this_thread::sleep_for(100us);
        return i;
    });
    const std::vector<size_t> results = job.Take();
    ASSERT_EQ(results.size(), 40u);
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], i);
}

TEST(Background, ACancelledJobTakesNoMorePartsAndWaitsForTheOnesUnderWay) {
    std::atomic<int> running{0}, made{0};
    {
        hf::Background<int> job;
        job.Start(
            1000,
            [&](size_t) {
                ++running;
                std::this_thread::sleep_for(1ms);
                --running;
                return ++made;
            },
            3);
        job.Poll(2);
        std::this_thread::sleep_for(5ms);
        job.Start(1, [](size_t) { return -1; });  // a new job cancels the first
        EXPECT_EQ(running, 0) << "no part of the first job is still under way";
        EXPECT_EQ(job.Take(), std::vector<int>{-1});
        job.Start(1000, [&](size_t) { return ++made; });
    }  // going away with parts left, as a window closed while its clips are made
    const int atEnd = made;
    EXPECT_LT(atEnd, 2000);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(made, atEnd) << "no part runs after the job is gone";
}

}  // namespace
