// VBScript's operators on variants, with the language's result kinds:
// Integer widens to Long and then to Double on overflow, Null propagates,
// + joins two strings, comparisons put numbers before text.
#pragma once

#include <cstddef>

#include "Convert.h"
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

// Sums and differences of Integers and Longs, the bulk of a counting loop,
// without the general operator's checks; false for anything else.
inline bool AddWhole(BinOp op, const CVariant& a, const CVariant& b, CVariant& out) {
    const bool aWhole = a.Kind() == VarKind::Integer || a.Kind() == VarKind::Long;
    const bool bWhole = b.Kind() == VarKind::Integer || b.Kind() == VarKind::Long;
    if (!aWhole || !bWhole || (op != BinOp::Add && op != BinOp::Sub)) return false;
    const std::int64_t x = a.IntValue(), y = b.IntValue();
    out = IntegralResult(op == BinOp::Add ? x + y : x - y,
                         a.Kind() == VarKind::Integer && b.Kind() == VarKind::Integer);
    return true;
}

CVariant Negate(const CVariant& a);
CVariant LogicalNot(const CVariant& a);

// -1, 0 or 1; `null` is set when either side is Null (the result is then 0).
int Compare(const CVariant& a, const CVariant& b, bool& null);

} // namespace vbs
