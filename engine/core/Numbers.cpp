#include "engine/core/Numbers.h"

#include <algorithm>
#include <version>

namespace hf {

#if defined(__cpp_lib_to_chars)

namespace {

// Room for the longest spelling: the largest double has 309 whole digits, the shortest
// spelling of the smallest one 324 decimals ("0.000...5"), and a sign and a point come on top.
constexpr size_t kLongestShortest = 330;
constexpr size_t kLongestWhole = 312;

// Most numbers fit the stack; the room is taken only for the long ones.
template <typename T, typename... Format>
std::string Spelled(size_t room, T v, Format... format) {
    char small[64];
    if (const auto [end, ec] = std::to_chars(small, small + sizeof small, v, format...); ec == std::errc())
        return std::string(small, end);
    std::string text(room, '\0');
    const auto [end, ec] = std::to_chars(text.data(), text.data() + text.size(), v, format...);
    text.resize(ec == std::errc() ? static_cast<size_t>(end - text.data()) : 0);
    return text;
}

}  // namespace

NumberRead ParseNumber(std::string_view text, float& out) {
    return numbers_detail::FromChars(text, out);
}
NumberRead ParseNumber(std::string_view text, double& out) {
    return numbers_detail::FromChars(text, out);
}
std::string ShortestText(float v) {
    return Spelled(kLongestShortest, v);
}
std::string ShortestText(double v) {
    return Spelled(kLongestShortest, v);
}
std::string ShortestFixedText(float v) {
    return Spelled(kLongestShortest, v, std::chars_format::fixed);
}
std::string ShortestFixedText(double v) {
    return Spelled(kLongestShortest, v, std::chars_format::fixed);
}
std::string FixedText(double v, int decimals) {
    decimals = std::max(decimals, 0);
    return Spelled(kLongestWhole + static_cast<size_t>(decimals), v, std::chars_format::fixed, decimals);
}

#else

NumberRead ParseNumber(std::string_view text, float& out) {
    return portable::ParseNumber(text, out);
}
NumberRead ParseNumber(std::string_view text, double& out) {
    return portable::ParseNumber(text, out);
}
std::string ShortestText(float v) {
    return portable::ShortestText(v);
}
std::string ShortestText(double v) {
    return portable::ShortestText(v);
}
std::string ShortestFixedText(float v) {
    return portable::ShortestFixedText(v);
}
std::string ShortestFixedText(double v) {
    return portable::ShortestFixedText(v);
}
std::string FixedText(double v, int decimals) {
    return portable::FixedText(v, decimals);
}

#endif

}  // namespace hf
