// The game's number text (fast_float and fmt, which the browser build uses too) against the
// desktop C++ library's floating-point <charconv>: the same spelling of every value, and the
// same reading of every text, bit for bit.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "engine/core/Numbers.h"

#if defined(__cpp_lib_to_chars)

namespace {

template <typename T, typename... Format>
std::string Library(T v, Format... format) {
    char text[1100];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v, format...);
    EXPECT_EQ(ec, std::errc());
    return std::string(text, end);
}

// Values on both sides of every power of two (where the gap below is half the gap above),
// then random bit patterns of every exponent, signs included.
template <typename T, typename Bits>
std::vector<T> Values(int lowest, int highest, int randoms) {
    std::vector<T> all;
    for (int e = lowest; e <= highest; ++e) {
        const T p = std::ldexp(T{1}, e);
        all.insert(all.end(),
                   {p, std::nextafter(p, T{0}), -std::nextafter(p, std::numeric_limits<T>::max())});
    }
    std::mt19937_64 random(42);
    for (int i = 0; i < randoms; ++i) {
        const Bits bits = static_cast<Bits>(random());
        T v{};
        std::memcpy(&v, &bits, sizeof v);
        if (std::isfinite(v)) all.push_back(v);
    }
    return all;
}

template <typename T>
void ExpectSameAsLibrary(const std::vector<T>& values) {
    for (const T v : values) {
        const std::string shortest = Library(v);
        ASSERT_EQ(hf::ShortestText(v), shortest);
        ASSERT_EQ(hf::ShortestFixedText(v), Library(v, std::chars_format::fixed));
        // The library's scientific and hexadecimal-free general spellings read back the same.
        for (const std::string& text : {shortest, Library(v, std::chars_format::scientific, 12)}) {
            T ours{}, theirs{};
            const auto read = hf::ParseNumber(text, ours);
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), theirs);
            ASSERT_EQ(read.error, ec) << text;
            ASSERT_EQ(hf::BitsOf(ours), hf::BitsOf(theirs)) << text;
        }
    }
}

TEST(NumbersCharconvTest, FloatsSpellAndReadAsTheLibraryDoes) {
    ExpectSameAsLibrary(Values<float, uint32_t>(-149, 127, 40000));
}

TEST(NumbersCharconvTest, DoublesSpellAndReadAsTheLibraryDoes) {
    ExpectSameAsLibrary(Values<double, uint64_t>(-1074, 1023, 5000));
}

TEST(NumbersCharconvTest, FixedDecimalsAsTheLibraryRoundsThem) {
    std::mt19937_64 random(9);
    std::uniform_real_distribution<double> spread(-1e6, 1e6);
    for (int i = 0; i < 20000; ++i) {
        const double v = spread(random);
        const int decimals = i % 8;
        ASSERT_EQ(hf::FixedText(v, decimals), Library(v, std::chars_format::fixed, decimals));
    }
}

// Texts at the edges of each type's range, where fast_float and the library part ways unless
// the range is checked: too large is not infinity, a nonzero tiny is not zero.
TEST(NumbersCharconvTest, TextsAtTheEdgesOfTheRange) {
    for (const char* text : {"1e39", "3.4028235e38", "3.4028236e38", "3.40282357e38", "1e-45", "7e-46",
                             "7.1e-46", "1e-46", "0.0000e-999", "-1e309", "2.4703282292062328e-324",
                             "2.4703282292062327e-324", "1.7976931348623158e308", "1.7976931348623159e308"}) {
        SCOPED_TRACE(text);
        const char* last = text + std::strlen(text);
        float f = 0, fLib = 0;
        double d = 0, dLib = 0;
        EXPECT_EQ(hf::ParseNumber(text, f).error, std::from_chars(text, last, fLib).ec);
        EXPECT_EQ(hf::ParseNumber(text, d).error, std::from_chars(text, last, dLib).ec);
        EXPECT_EQ(hf::BitsOf(f), hf::BitsOf(fLib));
        EXPECT_EQ(hf::BitsOf(d), hf::BitsOf(dLib));
    }
}

}  // namespace

#endif
