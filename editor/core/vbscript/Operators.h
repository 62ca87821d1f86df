// VBScript's operators on variants, with the language's result kinds:
// Integer widens to Long and then to Double on overflow, Null propagates,
// + joins two strings, comparisons put numbers before text.
#pragma once

#include <cstddef>

#include "Variant.h"

namespace vbs {

// Strings are bounded so that a runaway concatenation fails with "Out of
// memory" instead of taking the editor's memory.
constexpr std::size_t kMaxStringLength = 64u << 20;

enum class BinOp {
    Add,
    Sub,
    Mul,
    Div,
    IntDiv,
    Mod,
    Pow,
    Concat,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Is,
    And,
    Or,
    Xor,
    Eqv,
    Imp
};

CVariant ApplyBinary(BinOp op, const CVariant& a, const CVariant& b);
CVariant Negate(const CVariant& a);
CVariant LogicalNot(const CVariant& a);

// -1, 0 or 1; `null` is set when either side is Null (the result is then 0).
int Compare(const CVariant& a, const CVariant& b, bool& null);

} // namespace vbs
