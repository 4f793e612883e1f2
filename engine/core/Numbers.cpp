// Number text through fast_float (reading) and fmt (shortest and fixed spellings): both are
// locale-free and the same in the browser's C++ library as on the desktop.
#include "engine/core/Numbers.h"

#include <fast_float/fast_float.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace hf {
namespace {

// fast_float reads a number beyond the type as infinity and a nonzero one below its smallest
// as zero, where std::from_chars says the text is out of range: the text is checked for that.
bool NamesInfinity(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && (text[0] == 'i' || text[0] == 'I');
}

bool HasNonzeroDigit(std::string_view text) {
    for (const char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c >= '1' && c <= '9') return true;
    }
    return false;
}

template <typename T>
NumberRead ParseFloating(std::string_view text, T& out) {
    const char* const last = text.data() + text.size();
    T value{};
    const auto [end, ec] = fast_float::from_chars(text.data(), last, value);
    if (ec != std::errc()) return {ec};
    if (end != last) return {std::errc::invalid_argument};
    if (std::isinf(value) && !NamesInfinity(text)) return {std::errc::result_out_of_range};
    if (value == 0 && HasNonzeroDigit(text)) return {std::errc::result_out_of_range};
    out = value;
    return {};
}

// A finite value > 0 as digits d1 d2 ... dn meaning 0.d1d2...dn * 10^point.
struct Digits {
    std::string digits;
    int point = 0;
};

// fmt's shortest spelling ("0.001", "1e+21", "123456790") taken apart into its digits.
template <typename T>
Digits Shortest(T magnitude) {
    const std::string text = fmt::format("{}", magnitude);
    const size_t e = std::min(text.find('e'), text.size());
    const std::string_view mantissa = std::string_view(text).substr(0, e);
    Digits d;
    d.point = static_cast<int>(std::min(mantissa.find('.'), mantissa.size()));
    if (e < text.size()) d.point += std::atoi(text.c_str() + e + 1);
    for (const char c : mantissa)
        if (c != '.') d.digits += c;
    while (d.digits.size() > 1 && d.digits.front() == '0') {
        d.digits.erase(0, 1);
        --d.point;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

std::string Zeros(int count) {
    return std::string(static_cast<size_t>(std::max(count, 0)), '0');
}

std::string FixedLayout(const Digits& d) {
    const int n = static_cast<int>(d.digits.size());
    if (d.point <= 0) return "0." + Zeros(-d.point) + d.digits;
    if (d.point >= n) return d.digits + Zeros(d.point - n);
    return d.digits.substr(0, static_cast<size_t>(d.point)) + "." +
           d.digits.substr(static_cast<size_t>(d.point));
}

std::string ScientificLayout(const Digits& d) {
    const int exponent = d.point - 1;
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    return text + fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
}

// The layout std::to_chars chooses: fixed unless scientific is shorter. Fixed notation of a
// value whose shortest digits end before the point is its exact whole number rather than the
// digits padded with zeros: as long, and true.
template <typename T>
std::string Spelled(T v, bool fixedOnly) {
    if (!std::isfinite(v) || v == 0) return fmt::format("{}", v);  // "inf", "-nan", "-0"
    const std::string sign = v < 0 ? "-" : "";
    const T magnitude = std::fabs(v);
    const Digits d = Shortest(magnitude);
    const bool whole = d.point > static_cast<int>(d.digits.size());
    const std::string fixed = whole ? fmt::format("{:.0f}", magnitude) : FixedLayout(d);
    if (fixedOnly) return sign + fixed;
    const std::string scientific = ScientificLayout(d);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

NumberRead ParseNumber(std::string_view text, float& out) {
    return ParseFloating(text, out);
}
NumberRead ParseNumber(std::string_view text, double& out) {
    return ParseFloating(text, out);
}
std::string ShortestText(float v) {
    return Spelled(v, false);
}
std::string ShortestText(double v) {
    return Spelled(v, false);
}
std::string ShortestFixedText(float v) {
    return Spelled(v, true);
}
std::string ShortestFixedText(double v) {
    return Spelled(v, true);
}
std::string FixedText(double v, int decimals) {
    return fmt::format("{:.{}f}", v, std::max(decimals, 0));
}

}  // namespace hf
