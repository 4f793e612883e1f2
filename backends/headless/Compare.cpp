#include "backends/headless/Compare.h"

#include <string>

#include "backends/headless/Address.h"

namespace hf {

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
    if (op == CompareOp::Equal) return equal;
    if (op == CompareOp::NotEqual) return !equal;
    bool ok = false;
    const bool less = ValueLess(seen, wanted, ok);
    if (!ok) throw ScriptError("cannot order " + FormatValue(seen) + " and " + FormatValue(wanted));
    switch (op) {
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

}  // namespace hf
