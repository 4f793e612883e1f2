#pragma once
#include <charconv>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

// Numbers to text and back, the same on every platform and in every C locale: a German
// player's "1,5" is never read as 1.5, and 0.5 never prints as "0,5". The spellings are those
// of std::to_chars and std::from_chars, which the browser build's C++ library lacks for floats:
// fast_float and fmt give them there and here alike.

namespace hf {

// The outcome of reading a number: `error` is invalid_argument when the text is not all one
// number of the type (empty, a leading space or '+', trailing characters), and
// result_out_of_range when it is too large for the type, or a nonzero value too small to
// be anything but zero.
struct NumberRead {
    std::errc error{};
    explicit operator bool() const { return error == std::errc(); }
};

// All of `text` as a number. "inf", "infinity" and "nan" (any case, with a '-') read as the
// values they name; callers that want finite numbers check. `out` is left as it was on failure.
NumberRead ParseNumber(std::string_view text, float& out);
NumberRead ParseNumber(std::string_view text, double& out);

namespace numbers_detail {
// std::from_chars over all of `text`.
template <typename T>
NumberRead FromChars(std::string_view text, T& out) {
    const char* const last = text.data() + text.size();
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc()) return {ec};
    if (end != last) return {std::errc::invalid_argument};
    out = value;
    return {};
}
}  // namespace numbers_detail

template <std::integral T>
NumberRead ParseNumber(std::string_view text, T& out) {
    return numbers_detail::FromChars(text, out);
}

// The shortest text that reads back as the same value: "30", "0.1", "1e+21", "-0", "inf".
std::string ShortestText(float v);
std::string ShortestText(double v);

// The same shortest digits, never with an exponent: "480", "0.000001". A value whose
// shortest digits end before the point prints as its exact whole number.
std::string ShortestFixedText(float v);
std::string ShortestFixedText(double v);

// `decimals` digits after the point, rounded as printf rounds: FixedText(2.5, 0) is "2".
std::string FixedText(double v, int decimals);

// The bits of a float, to compare values exactly (-0 is not 0, each NaN is itself).
inline uint32_t BitsOf(float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
inline uint64_t BitsOf(double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The browser build's spelling, by the name its tests use: the same functions, since fast_float
// and fmt serve both builds.
namespace portable = ::hf;

}  // namespace hf
