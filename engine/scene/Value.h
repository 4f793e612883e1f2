#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>

namespace hf {

// A field's value as the console and the scene files see it.
using Value = std::variant<std::monostate, int64_t, double, bool, std::string>;

// "12", "0.5", "true", "\"text\"", "null"; floats print with the shortest form that reads back.
std::string FormatValue(const Value& v);
// Parses a console token: integers, floats, true/false, or a string (quotes already removed
// by the tokenizer are signalled with `quoted`).
Value ParseValue(const std::string& token, bool quoted);
// Loose equality: numbers compare as numbers (floats within 1e-4), else exact.
bool ValuesEqual(const Value& a, const Value& b);
// Orders two numbers; false (and `ok` false) when either is not a number.
bool ValueLess(const Value& a, const Value& b, bool& ok);
bool IsNumber(const Value& v);
double AsNumber(const Value& v);
// Whether `d` converts to the floating-point type F as a finite number: a float given 1e39
// would be infinity (and the conversion undefined), NaN and infinity never fit.
template <class F>
bool FitsFloat(double d) {
    return std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
}

}  // namespace hf
