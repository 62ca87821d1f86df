#include "Operators.h"

#include <cmath>
#include <cstdint>

#include "Convert.h"
#include "HostObject.h"
#include "VbError.h"

namespace vbs {

namespace {

bool IsIntegral(VarKind k) {
    return k == VarKind::Empty || k == VarKind::Boolean || k == VarKind::Integer ||
           k == VarKind::Long;
}

bool IsNarrow(VarKind k) {
    return k == VarKind::Empty || k == VarKind::Boolean || k == VarKind::Integer;
}

CVariant Checked(double d) {
    if (!std::isfinite(d)) throw CVbError::Runtime(err::kOverflow);
    return CVariant::Dbl(d);
}

CVariant Arithmetic(BinOp op, const CVariant& a, const CVariant& b) {
    if (IsIntegral(a.Kind()) && IsIntegral(b.Kind()) && op != BinOp::Div && op != BinOp::Pow) {
        const std::int64_t x = a.IntValue(), y = b.IntValue();
        const bool narrow = IsNarrow(a.Kind()) && IsNarrow(b.Kind());
        switch (op) {
        case BinOp::Add:
            return IntegralResult(x + y, narrow);
        case BinOp::Sub:
            return IntegralResult(x - y, narrow);
        case BinOp::Mul:
            return IntegralResult(x * y, narrow);
        default:
            break;
        }
    }
    if (op == BinOp::IntDiv || op == BinOp::Mod) {
        const std::int64_t x = ToLong(a), y = ToLong(b);
        if (y == 0) throw CVbError::Runtime(err::kDivisionByZero);
        const bool narrow = IsNarrow(a.Kind()) && IsNarrow(b.Kind());
        return IntegralResult(op == BinOp::IntDiv ? x / y : x % y, narrow);
    }
    const double x = ToDouble(a), y = ToDouble(b);
    // A date plus anything is a date; a date minus a date is a number of days.
    const bool aDate = a.Kind() == VarKind::Date, bDate = b.Kind() == VarKind::Date;
    switch (op) {
    case BinOp::Add:
        return aDate || bDate ? CVariant::DateValue(Checked(x + y).DoubleValue()) : Checked(x + y);
    case BinOp::Sub:
        return aDate && !bDate ? CVariant::DateValue(Checked(x - y).DoubleValue()) : Checked(x - y);
    case BinOp::Mul:
        return Checked(x * y);
    case BinOp::Div:
        if (y == 0) throw CVbError::Runtime(x == 0 ? err::kOverflow : err::kDivisionByZero);
        return Checked(x / y);
    case BinOp::Pow:
        if (x < 0 && y != std::floor(y)) throw CVbError::Runtime(err::kInvalidCall);
        return Checked(std::pow(x, y));
    default:
        throw CVbError::Runtime(err::kTypeMismatch);
    }
}

// Results of And, Or, Xor, Eqv, Imp for two known operands: bitwise on
// Longs, Boolean when both sides are.
CVariant Logical(BinOp op, const CVariant& a, const CVariant& b) {
    const std::int32_t x = ToLong(a), y = ToLong(b);
    std::int32_t r = 0;
    switch (op) {
    case BinOp::And:
        r = x & y;
        break;
    case BinOp::Or:
        r = x | y;
        break;
    case BinOp::Xor:
        r = x ^ y;
        break;
    case BinOp::Eqv:
        r = ~(x ^ y);
        break;
    default:
        r = ~x | y;
        break;
    }
    if (a.Kind() == VarKind::Boolean && b.Kind() == VarKind::Boolean) return CVariant::Bool(r != 0);
    return IntegralResult(r, IsNarrow(a.Kind()) && IsNarrow(b.Kind()));
}

// Null takes part in And and Or as "unknown": False And Null is False,
// True Or Null is True, everything else with Null is Null.
CVariant LogicalWithNull(BinOp op, const CVariant& a, const CVariant& b) {
    const CVariant& other = a.IsNull() ? b : a;
    if (!other.IsNull()) {
        const std::int32_t n = ToLong(other);
        if (op == BinOp::And && n == 0)
            return other.Kind() == VarKind::Boolean ? other : CVariant::Int(0);
        if (op == BinOp::Or && n == -1) return other;
        if (op == BinOp::Imp && a.IsNull() && n == -1) return other;
        if (op == BinOp::Imp && b.IsNull() && n == 0) return CVariant::Bool(true);
    }
    return CVariant::Null();
}

} // namespace

int Compare(const CVariant& in1, const CVariant& in2, bool& null) {
    CVariant held1, held2;
    const CVariant& a = ValueOf(in1, held1);
    const CVariant& b = ValueOf(in2, held2);
    null = a.IsNull() || b.IsNull();
    if (null) return 0;
    if (a.IsArray() || b.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
    const bool aText = a.IsString(), bText = b.IsString();
    if (aText && bText) {
        const int c = a.StrValue().compare(b.StrValue());
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    // Empty is the empty string beside text and zero beside a number.
    if (aText && b.IsEmpty()) return a.StrValue().empty() ? 0 : 1;
    if (bText && a.IsEmpty()) return b.StrValue().empty() ? 0 : -1;
    if (aText) return 1; // a number is always less than a string
    if (bText) return -1;
    const double x = ToDouble(a), y = ToDouble(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

CVariant ApplyBinary(BinOp op, const CVariant& in1, const CVariant& in2) {
    if (op == BinOp::Is) {
        if (!in1.IsObject() || !in2.IsObject()) throw CVbError::Runtime(err::kObjectRequired);
        const auto& a = in1.ObjValue();
        const auto& b = in2.ObjValue();
        return CVariant::Bool(a == b || (a && b && a->Identity() == b->Identity()));
    }
    // Two whole numbers (a loop's counter, a sum) need none of the checks below.
    if (IsIntegral(in1.Kind()) && IsIntegral(in2.Kind())) {
        if (op <= BinOp::Pow) return Arithmetic(op, in1, in2);
        if (op >= BinOp::Eq && op <= BinOp::Ge) {
            const std::int32_t x = in1.IntValue(), y = in2.IntValue();
            const bool r = op == BinOp::Eq   ? x == y
                           : op == BinOp::Ne ? x != y
                           : op == BinOp::Lt ? x < y
                           : op == BinOp::Gt ? x > y
                           : op == BinOp::Le ? x <= y
                                             : x >= y;
            return CVariant::Bool(r);
        }
    }
    CVariant held1, held2;
    const CVariant& a = ValueOf(in1, held1);
    const CVariant& b = ValueOf(in2, held2);
    if (a.IsArray() || b.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
    switch (op) {
    case BinOp::Concat: {
        if (a.IsNull() && b.IsNull()) return CVariant::Null();
        // Text is read where it stands; only other kinds are converted.
        std::u16string textA, textB;
        if (!a.IsString() && !a.IsNull()) textA = ToText(a);
        if (!b.IsString() && !b.IsNull()) textB = ToText(b);
        const std::u16string& s = a.IsString() ? a.StrValue() : textA;
        const std::u16string& t = b.IsString() ? b.StrValue() : textB;
        if (s.size() + t.size() > kMaxStringLength) throw CVbError::Runtime(err::kOutOfMemory);
        std::u16string joined;
        joined.reserve(s.size() + t.size());
        joined.append(s).append(t);
        return CVariant::Str(std::move(joined));
    }
    case BinOp::Eq:
    case BinOp::Ne:
    case BinOp::Lt:
    case BinOp::Gt:
    case BinOp::Le:
    case BinOp::Ge: {
        bool null = false;
        const int c = Compare(a, b, null);
        if (null) return CVariant::Null();
        const bool r = op == BinOp::Eq   ? c == 0
                       : op == BinOp::Ne ? c != 0
                       : op == BinOp::Lt ? c < 0
                       : op == BinOp::Gt ? c > 0
                       : op == BinOp::Le ? c <= 0
                                         : c >= 0;
        return CVariant::Bool(r);
    }
    case BinOp::And:
    case BinOp::Or:
    case BinOp::Xor:
    case BinOp::Eqv:
    case BinOp::Imp:
        if (a.IsNull() || b.IsNull()) return LogicalWithNull(op, a, b);
        return Logical(op, a, b);
    default:
        break;
    }
    if (a.IsNull() || b.IsNull()) return CVariant::Null();
    if (op == BinOp::Add && (a.IsString() || b.IsString())) {
        // + joins when both sides are text (or text beside Empty), else it adds.
        if ((a.IsString() || a.IsEmpty()) && (b.IsString() || b.IsEmpty()))
            return ApplyBinary(BinOp::Concat, a, b);
    }
    return Arithmetic(op, a, b);
}

CVariant Negate(const CVariant& in) {
    CVariant held;
    const CVariant& a = ValueOf(in, held);
    if (a.IsNull()) return a;
    if (IsIntegral(a.Kind())) {
        return IntegralResult(-static_cast<std::int64_t>(a.IntValue()), IsNarrow(a.Kind()));
    }
    if (a.Kind() == VarKind::Date) return CVariant::DateValue(-a.DoubleValue());
    return CVariant::Dbl(-ToDouble(a));
}

CVariant LogicalNot(const CVariant& in) {
    CVariant held;
    const CVariant& a = ValueOf(in, held);
    if (a.IsNull()) return a;
    if (a.Kind() == VarKind::Boolean) return CVariant::Bool(!a.BoolValue());
    const std::int32_t n = ToLong(a);
    return IntegralResult(~n, IsNarrow(a.Kind()));
}

} // namespace vbs
