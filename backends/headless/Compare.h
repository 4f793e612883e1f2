#pragma once
// The comparisons of expectations: == != < <= > >=. Numbers compare as numbers, floats equal
// within 1e-4, and the orderings agree with that equality (within 1e-4 is neither < nor >).
#include <string_view>

#include "engine/scene/Value.h"

namespace hf {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// Throws ScriptError for anything but the six operators.
CompareOp ParseCompareOp(std::string_view text);
// Throws ScriptError when an ordering is asked of values that are not both numbers.
bool Holds(const Value& seen, CompareOp op, const Value& wanted);
// The same without the tolerance: two whole numbers compare as such, other numbers as doubles.
bool HoldsExactly(const Value& seen, CompareOp op, const Value& wanted);

}  // namespace hf
