/*
 * Judges comparisons between two values. An operator token becomes a CompareOp; either entry point
 * then reduces the two values to two facts, less and equal, and one shared switch turns these into
 * the answer. The entry points differ only in how they obtain the facts.
 */
#include "backends/headless/Compare.h"

#include <string>

#include "backends/headless/Address.h"

namespace hf {
namespace {

// Equality wins over less: with both true, < is false while <= and >= hold, so values within the
// tolerance are never ordered apart.
bool Apply(CompareOp op, bool less, bool equal) {
    switch (op) {
        case CompareOp::Equal:
            return equal;
        case CompareOp::NotEqual:
            return !equal;
        case CompareOp::Less:
            return less && !equal;
        case CompareOp::LessEqual:
            return less || equal;
        case CompareOp::Greater:
            return !less && !equal;
        default:
            return !less || equal;  // GreaterEqual
    }
}

[[noreturn]] void Unordered(const Value& seen, const Value& wanted) {
    throw ScriptError("cannot order " + FormatValue(seen) + " and " + FormatValue(wanted));
}

bool IsOrdering(CompareOp op) {
    return op != CompareOp::Equal && op != CompareOp::NotEqual;
}

}  // namespace

CompareOp ParseCompareOp(std::string_view t) {
    if (t == "==") return CompareOp::Equal;
    if (t == "!=") return CompareOp::NotEqual;
    if (t == "<") return CompareOp::Less;
    if (t == "<=") return CompareOp::LessEqual;
    if (t == ">") return CompareOp::Greater;
    if (t == ">=") return CompareOp::GreaterEqual;
    throw ScriptError("unknown comparison '" + std::string(t) + "' (use == != < <= > >=)");
}

bool Holds(const Value& seen, CompareOp op, const Value& wanted) {
    const bool equal = ValuesEqual(seen, wanted);
    // == and != work for values of any kind, so they must return before the ordering, which can
    // fail; less is not used by them.
    if (!IsOrdering(op)) return Apply(op, false, equal);
    bool ok = false;
    const bool less = ValueLess(seen, wanted, ok);
    if (!ok) Unordered(seen, wanted);
    return Apply(op, less, equal);
}

bool HoldsExactly(const Value& seen, CompareOp op, const Value& wanted) {
    if (!IsNumber(seen) || !IsNumber(wanted)) {
        if (IsOrdering(op)) Unordered(seen, wanted);
        return Apply(op, false, seen == wanted);
    }
    const auto* si = std::get_if<int64_t>(&seen);
    const auto* wi = std::get_if<int64_t>(&wanted);
    // Two integers skip the conversion to double, which would make 9007199254740993 equal to
    // 9007199254740992.
    if (si && wi) return Apply(op, *si < *wi, *si == *wi);
    const double s = AsNumber(seen), w = AsNumber(wanted);
    return Apply(op, s < w, s == w);
}

}  // namespace hf
