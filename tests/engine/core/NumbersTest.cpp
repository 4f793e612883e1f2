// Numbers to text and back: the shortest spelling that reads back bit for bit, fixed decimals
// rounded as printf rounds, reading that takes all of the text or nothing, and the portable
// spelling the browser build uses giving the same text as the C++ library here.
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Numbers.h"

namespace {

using hf::BitsOf;

constexpr float kInf = std::numeric_limits<float>::infinity();

struct ShortCase {
    float value;
    const char* text;
    const char* fixed;
};

// The values with a notable spelling: signed zero, the smallest denormal, the largest float,
// the first whole number floats skip, exponents on both sides of the fixed/scientific choice,
// and amounts the factory shows.
const ShortCase kShortest[] = {
    {0.0f, "0", "0"},
    {-0.0f, "-0", "-0"},
    {0.1f, "0.1", "0.1"},
    {1e-45f, "1e-45", "0.000000000000000000000000000000000000000000001"},
    {FLT_MAX, "3.4028235e+38", "340282346638528859811704183484516925440"},
    {16777217.0f, "16777216", "16777216"},
    {1e38f, "1e+38", "99999996802856924650656260769173209088"},
    {480.0f, "480", "480"},
    {0.5f, "0.5", "0.5"},
    {-2.75f, "-2.75", "-2.75"},
    {1e-5f, "1e-05", "0.00001"},
    {1e-4f, "1e-04", "0.0001"},
    {1.5e-7f, "1.5e-07", "0.00000015"},
    {1234567.0f, "1234567", "1234567"},
    {123456789.0f, "123456792", "123456792"},  // a whole number prints exactly
    {kInf, "inf", "inf"},
    {-kInf, "-inf", "-inf"},
    {std::numeric_limits<float>::quiet_NaN(), "nan", "nan"},
};

TEST(NumbersTest, ShortestSpellingOfNotableFloats) {
    for (const ShortCase& c : kShortest) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hf::ShortestText(c.value), c.text);
        EXPECT_EQ(hf::portable::ShortestText(c.value), c.text);
        EXPECT_EQ(hf::ShortestFixedText(c.value), c.fixed);
        EXPECT_EQ(hf::portable::ShortestFixedText(c.value), c.fixed);
    }
}

TEST(NumbersTest, ShortestSpellingOfDoubles) {
    const std::pair<double, const char*> cases[] = {
        {30.0, "30"},
        {0.5, "0.5"},
        {1e21, "1e+21"},
        {1e15, "1e+15"},
        {123456789012.0, "123456789012"},
        {0.1 + 0.2, "0.30000000000000004"},
        {DBL_MAX, "1.7976931348623157e+308"},
        {4.9406564584124654e-324, "5e-324"},
        {DBL_MIN, "2.2250738585072014e-308"},
        {-1e100, "-1e+100"},
    };
    for (const auto& [value, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(hf::ShortestText(value), text);
        EXPECT_EQ(hf::portable::ShortestText(value), text);
        EXPECT_EQ(hf::portable::ShortestFixedText(value), hf::ShortestFixedText(value));
    }
}

TEST(NumbersTest, FixedDecimalsRoundAsPrintfDoes) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 0, "2"},  // an exact half goes to the even neighbour
        {3.5, 0, "4"},
        {-0.4, 0, "-0"},
        {-0.0, 0, "-0"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {2.675, 2, "2.67"},  // stored just below 2.675
        {1234567.0, 0, "1234567"},
        {1e21, 0, "1000000000000000000000"},
        {0.5, 3, "0.500"},
        {-1.0 / 3, 4, "-0.3333"},
        {DBL_MAX, 0,
         "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878"
         "171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075"
         "868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026"
         "184124858368"},
        {kInf, 2, "inf"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hf::FixedText(c.value, c.decimals), c.text);
        EXPECT_EQ(hf::portable::FixedText(c.value, c.decimals), c.text);
    }
}

// Every reader, the library's and the portable one, on the same texts.
template <typename T>
void ExpectReads(const char* text, std::errc error, T expected) {
    SCOPED_TRACE(text);
    const T untouched = static_cast<T>(-7.0);
    T viaLibrary = untouched, viaPortable = untouched;
    EXPECT_EQ(hf::ParseNumber(text, viaLibrary).error, error);
    EXPECT_EQ(hf::portable::ParseNumber(text, viaPortable).error, error);
    if (error != std::errc()) expected = untouched;  // a failed read leaves the value alone
    for (const T got : {viaLibrary, viaPortable}) {
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(got));
        else
            EXPECT_EQ(BitsOf(got), BitsOf(expected));
    }
}

TEST(NumbersTest, ReadingTakesAllOfTheTextOrNothing) {
    constexpr std::errc ok{}, bad = std::errc::invalid_argument, range = std::errc::result_out_of_range;
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    ExpectReads<double>("inf", ok, inf);
    ExpectReads<double>("-Infinity", ok, -inf);
    ExpectReads<double>("infinit", bad, 0);
    ExpectReads<double>("nan", ok, nan);
    ExpectReads<double>("NaN(x1)", ok, nan);
    ExpectReads<double>("nan(", bad, 0);
    ExpectReads<double>("1e400", range, 0);
    ExpectReads<double>("-1e400", range, 0);
    ExpectReads<double>("1e-400", range, 0);  // a nonzero number that would read as zero
    ExpectReads<double>("0e-400", ok, 0.0);
    ExpectReads<double>("3e-324", ok, 4.9406564584124654e-324);
    ExpectReads<double>("", bad, 0);
    ExpectReads<double>(" 1", bad, 0);
    ExpectReads<double>("+1", bad, 0);
    ExpectReads<double>("1x", bad, 0);
    ExpectReads<double>("1,5", bad, 0);
    ExpectReads<double>("1e", bad, 0);
    ExpectReads<double>("0x10", bad, 0);
    ExpectReads<double>("-", bad, 0);
    ExpectReads<double>(".", bad, 0);
    ExpectReads<double>("-0", ok, -0.0);
    ExpectReads<double>("1.", ok, 1.0);
    ExpectReads<double>("-.5", ok, -0.5);
    ExpectReads<double>("00012.50e+1", ok, 125.0);
    ExpectReads<float>("1e39", range, 0);
    ExpectReads<float>("3.4028236e38", range, 0);
    ExpectReads<float>("3.4028235e38", ok, FLT_MAX);
    ExpectReads<float>("7e-46", range, 0);
    ExpectReads<float>("8e-46", ok, 1e-45f);
    ExpectReads<float>("0.1", ok, 0.1f);  // rounded once, to float, not through double
}

TEST(NumbersTest, WholeNumbersReadAllOfTheText) {
    int64_t i = 5;
    EXPECT_TRUE(hf::ParseNumber("-0", i));
    EXPECT_EQ(i, 0);
    EXPECT_EQ(hf::ParseNumber("12x", i).error, std::errc::invalid_argument);
    EXPECT_EQ(hf::ParseNumber("99999999999999999999", i).error, std::errc::result_out_of_range);
    uint64_t seed = 3;
    EXPECT_EQ(hf::ParseNumber("-1", seed).error, std::errc::invalid_argument);
    EXPECT_EQ(seed, 3u);
    int small = 0;
    EXPECT_EQ(hf::ParseNumber("", small).error, std::errc::invalid_argument);
}

// Floats on both sides of every power of two (where the gap below is half the gap above),
// then random bit patterns of every exponent.
std::vector<float> ManyFloats() {
    std::vector<float> all;
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        all.insert(all.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, kInf)});
    }
    std::mt19937 random(20260101);
    for (int i = 0; i < 20000; ++i) {
        float v = 0;
        const uint32_t bits = static_cast<uint32_t>(random());
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) all.push_back(v);
    }
    return all;
}

TEST(NumbersTest, EveryFloatReadsBackBitForBitAndSpellsAsTheLibraryDoes) {
    for (const float v : ManyFloats()) {
        const std::string text = hf::ShortestText(v), fixed = hf::ShortestFixedText(v);
        float back = 0, backFixed = 0;
        ASSERT_TRUE(hf::portable::ParseNumber(text, back)) << text;
        ASSERT_TRUE(hf::portable::ParseNumber(fixed, backFixed)) << fixed;
        ASSERT_EQ(BitsOf(back), BitsOf(v)) << text;
        ASSERT_EQ(BitsOf(backFixed), BitsOf(v)) << fixed;
        ASSERT_EQ(hf::portable::ShortestText(v), text);
        ASSERT_EQ(hf::portable::ShortestFixedText(v), fixed);
    }
}

// Doubles on both sides of every power of two, then random bit patterns.
std::vector<double> ManyDoubles() {
    std::vector<double> all;
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        all.insert(all.end(), {p, std::nextafter(p, 0.0)});
    }
    std::mt19937_64 random(7);
    for (int i = 0; i < 5000; ++i) {
        const uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) all.push_back(v);
    }
    return all;
}

TEST(NumbersTest, DoublesReadBackBitForBitAndSpellAsTheLibraryDoes) {
    for (const double v : ManyDoubles()) {
        const std::string text = hf::ShortestText(v);
        double back = 0;
        ASSERT_TRUE(hf::portable::ParseNumber(text, back)) << text;
        ASSERT_EQ(BitsOf(back), BitsOf(v)) << text;
        ASSERT_EQ(hf::portable::ShortestText(v), text);
    }
}

// A player whose C locale writes "1,5" still gets "1.5", and "1,5" is still no number.
TEST(NumbersTest, TheCLocaleOfTheProcessChangesNothing) {
    const std::string before = std::setlocale(LC_ALL, nullptr);
    bool found = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            found = true;
            break;
        }
    if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
    double comma = 0, point = 0;
    const bool commaRead = static_cast<bool>(hf::portable::ParseNumber("1,5", comma));
    const bool pointRead = static_cast<bool>(hf::portable::ParseNumber("1.5", point));
    const std::string shortest = hf::portable::ShortestText(1.5), fixed = hf::portable::FixedText(1.25, 1);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_FALSE(commaRead);
    EXPECT_TRUE(pointRead);
    EXPECT_EQ(point, 1.5);
    EXPECT_EQ(shortest, "1.5");
    EXPECT_EQ(fixed, "1.2");
}

}  // namespace
