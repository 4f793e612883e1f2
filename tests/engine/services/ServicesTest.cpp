// The small services: random numbers, the frame clock and opening web addresses.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/AppServices.h"

namespace {

// Drawing with a fixed seed makes the ten thousand values the same on every run, so a failure here
// can be repeated.
TEST(Random, FloatsStayInTheClosedRange) {
    hf::Random r(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = r.Range(-2.5f, 4.0f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 4.0f);
    }
    // When both ends meet there is one value left to give, so it can be compared exactly.
    EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, IntegersStayInTheHalfOpenRange) {
    hf::Random r(7);
    std::set<int> seen;
    // A thousand draws over three values are enough to see each of them, and the set then shows
    // both a missing value and a stray one.
    for (int i = 0; i < 1000; ++i) seen.insert(r.Range(2, 5));
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));  // never the upper end
    EXPECT_EQ(r.Range(4, 4), 4);                // an empty range gives its lower end
    // Ends given the wrong way round count as an empty range too: the first argument comes back,
    // here 9 and not 1.
    EXPECT_EQ(r.Range(9, 1), 9);
    EXPECT_EQ(r.Range(-3, -2), -3);
}

TEST(Random, TheSeedDecidesTheSequence) {
    hf::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        const float x = a.Range(0.0f, 1.0f);
        EXPECT_EQ(x, b.Range(0.0f, 1.0f));
        // Two seeds may agree on a single draw by chance, so one difference in twenty is enough.
        differs |= x != c.Range(0.0f, 1.0f);
    }
    EXPECT_TRUE(differs);
    a.Seed(5);
    b.Seed(5);
    // Whole-number arguments select the integer overload, so reseeding is checked on that one as
    // well.
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Clock, FixedFrameTimeIgnoresTheMeasuredTime) {
    hf::Clock clock;
    clock.SetFixedFrameTime(0.25f);
    // The measured times add up to 3.5 s, yet three frames of 0.25 s must give 0.75 s. Both
    // numbers are exact in binary, so no rounding creeps into the sum.
    for (float measured : {0.0f, 0.5f, 3.0f}) clock.BeginFrame(measured);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(clock.Time(), 0.75);
    EXPECT_EQ(clock.FrameCount(), 3u);
}

TEST(Clock, MeasuredFramesAreKeptWithinBounds) {
    struct Case {
        float measured, expected;
    };
    // A long stall is cut to kMaxFrame and a clock that ran backwards counts as no time at all.
    // Each case has its own clock, so nothing carries over.
    for (const Case c : {Case{0.016f, 0.016f}, Case{5.0f, hf::Clock::kMaxFrame}, Case{-1.0f, 0.0f}}) {
        hf::Clock clock;
        clock.BeginFrame(c.measured);
        EXPECT_FLOAT_EQ(clock.DeltaTime(), c.expected) << c.measured;
    }
}

TEST(AppServices, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool web;
    };
    // The scheme may be in either case but must be http or https with "://" and something after
    // it. Blanks and line breaks refuse the address, even in front of it.
    for (const Case c : {Case{"https://example.com/honey", true}, Case{"http://example.com", true},
                         Case{"HTTPS://EXAMPLE.COM", true}, Case{"https://", false}, Case{"http:/x", false},
                         Case{"ftp://example.com", false}, Case{"file:///etc/passwd", false},
                         Case{"javascript:alert(1)", false}, Case{"example.com", false}, Case{"", false},
                         Case{" https://example.com", false}, Case{"https://exa mple.com", false},
                         Case{"https://example.com\n--help", false}, Case{"-https://example.com", false}}) {
        EXPECT_EQ(hf::AppServices::IsWebAddress(c.url), c.web) << c.url;
        hf::Log log;
        log.SetEcho(false);
        hf::AppServices app(log, "1.0");
        // With the opener off, OpenURL still gives its verdict and logs it, so the test can run
        // through accepted addresses too.
        app.SetOpenerEnabled(false);
        EXPECT_EQ(app.OpenURL(c.url), c.web) << c.url;
        // This has to stop the test on failure, because the next line reads the first entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].error, !c.web) << c.url;
    }
}

}  // namespace
