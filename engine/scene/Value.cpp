/*
 * Turns field values into text, reads console tokens back into values, and compares values.
 * Integers and doubles are separate alternatives of the variant but compare as one family of
 * numbers. Two integers are compared as integers, and any mix with a double goes through AsNumber.
 */
#include "engine/scene/Value.h"

#include <cmath>

#include "engine/core/Numbers.h"

namespace hf {

std::string FormatValue(const Value& v) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const {
            // Fields are single precision: print the shortest fixed-point text that reads back
            // as the same float, so 480 prints as "480.0", never as "4.8e+02".
            const float f = static_cast<float>(d);
            if (std::isnan(f)) return "nan";
            if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
            std::string out = ShortestFixedText(f);
            // The added ".0" keeps the number a float when ParseValue reads it back; a bare "480"
            // would become an integer.
            if (out.find('.') == std::string::npos) out += ".0";
            return out;
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, v);
}

Value ParseValue(const std::string& token, bool quoted) {
    if (quoted) return token;
    if (token == "true") return true;
    if (token == "false") return false;
    // Integers are tried before doubles, because "12" would parse as either.
    if (int64_t i = 0; ParseNumber(token, i)) return i;
    if (double d = 0; ParseNumber(token, d)) return d;
    return token;
}

bool IsNumber(const Value& v) {
    return std::holds_alternative<int64_t>(v) || std::holds_alternative<double>(v);
}

double AsNumber(const Value& v) {
    if (auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
    if (auto* d = std::get_if<double>(&v)) return *d;
    return 0;
}

bool ValuesEqual(const Value& a, const Value& b) {
    if (IsNumber(a) && IsNumber(b)) {
        if (std::holds_alternative<int64_t>(a) && std::holds_alternative<int64_t>(b))
            return std::get<int64_t>(a) == std::get<int64_t>(b);
        // The integer 2 equals 2.00005 here but not 2.001. Integer pairs never get this far, since
        // large ones would lose digits as doubles.
        return std::fabs(AsNumber(a) - AsNumber(b)) <= 1e-4;
    }
    // Different alternatives are unequal, so true matches neither 1 nor "true".
    return a == b;
}

bool ValueLess(const Value& a, const Value& b, bool& ok) {
    ok = IsNumber(a) && IsNumber(b);
    if (!ok) return false;
    if (std::holds_alternative<int64_t>(a) && std::holds_alternative<int64_t>(b))
        return std::get<int64_t>(a) < std::get<int64_t>(b);
    return AsNumber(a) < AsNumber(b);
}

}  // namespace hf
