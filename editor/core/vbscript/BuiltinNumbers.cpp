// Numeric functions. Int, Fix and Abs keep the kind of their argument, as
// VBScript's do; Rnd is VBScript's own 24-bit generator.
#include <chrono>
#include <cmath>
#include <cstring>

#include "Builtins.h"
#include "Convert.h"
#include "Interpreter.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

CVariant Rounded(const Args& a, double (*round)(double)) {
    const CVariant v = ValueOf(a[0]);
    switch (v.Kind()) {
    case VarKind::Null:
        return v;
    case VarKind::Empty:
        return CVariant::Int(0);
    case VarKind::Boolean:
        return CVariant::Int(v.IntValue());
    case VarKind::Integer:
    case VarKind::Long:
        return v;
    case VarKind::Date:
        return CVariant::DateValue(round(v.DoubleValue()));
    default:
        return CVariant::Dbl(round(ToDouble(v)));
    }
}

CVariant Int(CInterpreter&, const Args& a) {
    return Rounded(a, std::floor);
}
CVariant Fix(CInterpreter&, const Args& a) {
    return Rounded(a, std::trunc);
}

CVariant Abs(CInterpreter&, const Args& a) {
    const CVariant v = ValueOf(a[0]);
    if (v.IsNull()) return v;
    if (v.Kind() == VarKind::Integer || v.Kind() == VarKind::Long || v.Kind() == VarKind::Boolean ||
        v.IsEmpty())
        return IntegralResult(std::llabs(static_cast<long long>(v.IntValue())),
                              v.Kind() != VarKind::Long);
    return CVariant::Dbl(std::fabs(ToDouble(v)));
}

CVariant Sgn(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const double d = ToDouble(a[0]);
    return CVariant::Int(d < 0 ? -1 : d > 0 ? 1 : 0);
}

CVariant Sqr(CInterpreter&, const Args& a) {
    const double d = ToDouble(a[0]);
    if (d < 0) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Dbl(std::sqrt(d));
}

CVariant Exp(CInterpreter&, const Args& a) {
    const double r = std::exp(ToDouble(a[0]));
    if (!std::isfinite(r)) throw CVbError::Runtime(err::kOverflow);
    return CVariant::Dbl(r);
}

CVariant Log(CInterpreter&, const Args& a) {
    const double d = ToDouble(a[0]);
    if (d <= 0) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Dbl(std::log(d));
}

CVariant Sin(CInterpreter&, const Args& a) {
    return CVariant::Dbl(std::sin(ToDouble(a[0])));
}
CVariant Cos(CInterpreter&, const Args& a) {
    return CVariant::Dbl(std::cos(ToDouble(a[0])));
}
CVariant Tan(CInterpreter&, const Args& a) {
    return CVariant::Dbl(std::tan(ToDouble(a[0])));
}
CVariant Atn(CInterpreter&, const Args& a) {
    return CVariant::Dbl(std::atan(ToDouble(a[0])));
}

// Round(x[, places]) rounds half to even, like CInt.
CVariant Round(CInterpreter&, const Args& a) {
    const CVariant v = ValueOf(a[0]);
    if (v.IsNull()) return v;
    const std::int32_t places = a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 0;
    if (places < 0 || places > 15) throw CVbError::Runtime(err::kInvalidCall);
    if (v.Kind() == VarKind::Integer || v.Kind() == VarKind::Long) return v;
    const double scale = std::pow(10.0, places);
    return CVariant::Dbl(std::nearbyint(ToDouble(v) * scale) / scale);
}

CVariant Rnd(CInterpreter& in, const Args& a) {
    std::uint32_t& seed = in.RandomSeed();
    const double n = a.empty() || a[0].IsEmpty() ? 1.0 : ToDouble(a[0]);
    if (n < 0) {
        // A negative argument restarts the sequence from that number.
        const float f = static_cast<float>(n);
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        seed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (n != 0) seed = (seed * 1140671485u + 12820163u) & 0xFFFFFF;
    return CVariant::Dbl(seed / 16777216.0);
}

CVariant Randomize(CInterpreter& in, const Args& a) {
    double n;
    if (a.empty() || a[0].IsEmpty()) {
        using namespace std::chrono;
        n = static_cast<double>(
            duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
    } else {
        n = ToDouble(a[0]);
    }
    std::uint64_t bits;
    std::memcpy(&bits, &n, sizeof bits);
    const auto high = static_cast<std::uint32_t>(bits >> 32) ^ static_cast<std::uint32_t>(bits);
    std::uint32_t& seed = in.RandomSeed();
    seed =
        ((high ^ (high >> 16)) & 0xFFFF) << 8 | (high >> 24); // the same seed for the same number
    return {};
}

// Hex and Oct show an Integer in 16 bits and anything else in 32.
CVariant Radix(const Args& a, unsigned base) {
    const CVariant v = ValueOf(a[0]);
    if (v.IsNull()) return v;
    const std::int32_t n = ToLong(v);
    const bool narrow = v.Kind() == VarKind::Integer || v.Kind() == VarKind::Boolean || v.IsEmpty();
    std::uint32_t u =
        narrow && n < 0 ? static_cast<std::uint32_t>(n) & 0xFFFF : static_cast<std::uint32_t>(n);
    std::u16string out;
    do {
        const unsigned d = u % base;
        out.insert(out.begin(), static_cast<char16_t>(d < 10 ? u'0' + d : u'A' + d - 10));
        u /= base;
    } while (u);
    return CVariant::Str(out);
}

CVariant Hex(CInterpreter&, const Args& a) {
    return Radix(a, 16);
}
CVariant Oct(CInterpreter&, const Args& a) {
    return Radix(a, 8);
}

} // namespace

namespace builtins {

std::vector<CBuiltin> NumberFunctions() {
    return {
        {u"int", 1, 1, Int}, {u"fix", 1, 1, Fix},
        {u"abs", 1, 1, Abs}, {u"sgn", 1, 1, Sgn},
        {u"sqr", 1, 1, Sqr}, {u"exp", 1, 1, Exp},
        {u"log", 1, 1, Log}, {u"sin", 1, 1, Sin},
        {u"cos", 1, 1, Cos}, {u"tan", 1, 1, Tan},
        {u"atn", 1, 1, Atn}, {u"round", 1, 2, Round},
        {u"rnd", 0, 1, Rnd}, {u"randomize", 0, 1, Randomize},
        {u"hex", 1, 1, Hex}, {u"oct", 1, 1, Oct},
    };
}

} // namespace builtins

} // namespace vbs
