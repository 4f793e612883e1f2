// Numbers to text and back with only the C library: printf's exact rounding gives the digits,
// strtod reads them back in a "C" locale of its own, so the player's locale never matters.

#include <locale.h>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/Numbers.h"

namespace hf::portable {
namespace {

// A "C" locale made once and kept for the process, for the *_l functions.
class CLocale {
public:
    CLocale() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}
    ~CLocale() {
        if (locale_) freelocale(locale_);
    }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;
    locale_t Get() const { return locale_; }

private:
    locale_t locale_;
};

locale_t C() {
    static const CLocale c;
    return c.Get();
}

// ASCII only: the letters of "inf" and "nan" are the same in every locale (a Turkish 'I'
// lowers to a dotless i in some).
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameLetters(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return Lower(a) == b; });
}

// What the text spells, read by the rules of std::from_chars in general format.
enum class Spelling { Invalid, Zero, Nonzero, Infinity, NaN };

Spelling NanOrInfinity(std::string_view t) {
    if (SameLetters(t, "inf") || SameLetters(t, "infinity")) return Spelling::Infinity;
    if (SameLetters(t, "nan")) return Spelling::NaN;
    if (t.size() < 5 || !SameLetters(t.substr(0, 4), "nan(") || t.back() != ')') return Spelling::Invalid;
    const std::string_view inside = t.substr(4, t.size() - 5);
    const bool plain = std::all_of(inside.begin(), inside.end(),
                                   [](char c) { return IsDigit(c) || IsLetter(c) || c == '_'; });
    return plain ? Spelling::NaN : Spelling::Invalid;
}

// [-] digits [. digits] [e [+-] digits], at least one digit before the exponent.
Spelling Decimal(std::string_view t) {
    size_t i = 0;
    bool digit = false, nonzero = false;
    auto digits = [&] {
        for (; i < t.size() && IsDigit(t[i]); ++i) {
            digit = true;
            nonzero = nonzero || t[i] != '0';
        }
    };
    digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        digits();
    }
    if (!digit) return Spelling::Invalid;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        const size_t first = i;
        while (i < t.size() && IsDigit(t[i])) ++i;
        if (i == first) return Spelling::Invalid;
    }
    if (i != t.size()) return Spelling::Invalid;
    return nonzero ? Spelling::Nonzero : Spelling::Zero;
}

Spelling Spelled(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    if (text.empty()) return Spelling::Invalid;
    return IsDigit(text[0]) || text[0] == '.' ? Decimal(text) : NanOrInfinity(text);
}

// The process's own locale is used only when the C library could not make one (no memory).
float ReadC(const char* text, char** end, float) {
    const locale_t c = C();
    return c ? strtof_l(text, end, c) : std::strtof(text, end);
}
double ReadC(const char* text, char** end, double) {
    const locale_t c = C();
    return c ? strtod_l(text, end, c) : std::strtod(text, end);
}

template <typename T>
NumberRead ParseFloating(std::string_view text, T& out) {
    const Spelling spelling = Spelled(text);
    if (spelling == Spelling::Invalid) return {std::errc::invalid_argument};
    const std::string terminated(text);
    char* end = nullptr;
    const T value = ReadC(terminated.c_str(), &end, T{});
    if (end != terminated.c_str() + terminated.size()) return {std::errc::invalid_argument};
    // Too large becomes infinity, too small becomes zero: neither is what the text says.
    if (std::isinf(value) && spelling != Spelling::Infinity) return {std::errc::result_out_of_range};
    if (value == 0 && spelling == Spelling::Nonzero) return {std::errc::result_out_of_range};
    out = value;
    return {};
}

// printf into a string of the size it needs.
template <typename... Args>
std::string Printed(const char* format, Args... args) {
    const int size = std::snprintf(nullptr, 0, format, args...);
    if (size <= 0) return {};
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<size_t>(size));
    return text;
}

// A finite value > 0 as digits d1 d2 ... dn meaning 0.d1d2...dn * 10^point.
struct Digits {
    std::string digits;
    int point = 0;
};

// The n significant digits printf rounds `v` to; printf's decimal point, whatever the locale
// spells it as, is skipped.
Digits Rounded(double v, int n) {
    const std::string text = Printed("%.*e", n - 1, v);
    Digits d;
    size_t i = 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (IsDigit(text[i])) d.digits += text[i];
    if (i < text.size()) d.point = std::atoi(text.c_str() + i + 1) + 1;
    return d;
}

// The value the digits read as; 0 when they are beyond the type's range.
template <typename T>
T ValueOf(const Digits& d) {
    T value{};
    ParseFloating("." + d.digits + "e" + std::to_string(d.point), value);
    return value;
}

// One unit more or less in the last digit; a carry past the first digit moves the point.
Digits Neighbour(Digits d, bool up) {
    size_t i = d.digits.size();
    while (i-- > 0) {
        char& c = d.digits[i];
        if (up ? c != '9' : c != '0') {
            c = static_cast<char>(c + (up ? 1 : -1));
            if (d.digits.size() > 1 && d.digits[0] == '0') {  // 100 - 1 is 99, one digit fewer
                d.digits.erase(0, 1);
                --d.point;
            }
            return d;
        }
        c = up ? '0' : '9';
    }
    if (up) {
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.point;
    }
    return d;
}

void TrimZeros(Digits& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The fewest digits that read back as `v`, and of those the nearest to it. Below a power of
// two the values are closer together, so printf's nearest n digits may miss while the next
// n-digit number above still reads back: that one is tried too.
template <typename T>
Digits Shortest(T v) {
    const int most = std::numeric_limits<T>::max_digits10;
    for (int n = 1; n < most; ++n) {
        Digits d = Rounded(v, n);
        if (const T nearest = ValueOf<T>(d); nearest != v) {
            d = Neighbour(d, nearest < v);
            if (ValueOf<T>(d) != v) continue;
        }
        TrimZeros(d);
        return d;
    }
    Digits d = Rounded(v, most);
    TrimZeros(d);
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
    const std::string magnitude = std::to_string(std::abs(exponent));
    return text + (exponent < 0 ? "e-" : "e+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

// "inf", "-inf", "nan", "-nan", "0" or "-0" for the values with no digits to choose; empty for
// the rest.
template <typename T>
std::string Special(T v) {
    const std::string sign = std::signbit(v) ? "-" : "";
    if (std::isnan(v)) return sign + "nan";
    if (std::isinf(v)) return sign + "inf";
    if (v == 0) return sign + "0";
    return {};
}

template <typename T>
std::string Shortest(T v, bool fixedOnly) {
    if (std::string special = Special(v); !special.empty()) return special;
    const std::string sign = v < 0 ? "-" : "";
    const T magnitude = std::fabs(v);
    const Digits d = Shortest(magnitude);
    // Fixed notation of a value whose shortest digits end before the point is its exact whole
    // number, as printf spells it, rather than the digits padded with zeros: as long, and true.
    const bool whole = d.point > static_cast<int>(d.digits.size());
    const std::string fixed = whole ? Printed("%.0f", static_cast<double>(magnitude)) : FixedLayout(d);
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
    return Shortest(v, false);
}
std::string ShortestText(double v) {
    return Shortest(v, false);
}
std::string ShortestFixedText(float v) {
    return Shortest(v, true);
}
std::string ShortestFixedText(double v) {
    return Shortest(v, true);
}

std::string FixedText(double v, int decimals) {
    if (std::string special = Special(v); !special.empty() && v != 0) return special;
    const std::string text = Printed("%.*f", std::max(decimals, 0), v);
    // printf spells the point as the locale does ("," in German): it is put back as '.'.
    std::string out;
    bool point = false;
    for (const char c : text) {
        if (IsDigit(c) || c == '-') {
            out += c;
        } else if (!point) {
            out += '.';
            point = true;
        }
    }
    return out;
}

}  // namespace hf::portable
