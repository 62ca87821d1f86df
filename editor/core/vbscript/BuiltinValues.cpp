// Conversions, type tests, arrays, the clock and MsgBox.
#include <chrono>
#include <cmath>
#include <ctime>

#include "Builtins.h"
#include "Convert.h"
#include "Dates.h"
#include "HostObject.h"
#include "Interpreter.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

const CVariant& NotNull(const CVariant& v) {
    if (v.IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    return v;
}

CVariant CStr(CInterpreter&, const Args& a) {
    return CVariant::Str(ToText(NotNull(ValueOf(a[0]))));
}
// CInt("&HFFFF") is -1: text in hex or octal fills the Integer's 16 bits.
CVariant CInt(CInterpreter&, const Args& a) {
    const CVariant v = NotNull(ValueOf(a[0]));
    if (v.IsString()) {
        const std::u16string& t = v.StrValue();
        const std::size_t first = t.find_first_not_of(u" \t");
        double d = 0;
        if (first != std::u16string::npos && t[first] == u'&' && ParseNumber(t, d) && d >= 32768 &&
            d <= 65535)
            return CVariant::Int(static_cast<std::int32_t>(d) - 65536);
    }
    return CVariant::Int(ToInteger(v));
}
CVariant CLng(CInterpreter&, const Args& a) {
    return CVariant::Long(ToLong(NotNull(ValueOf(a[0]))));
}
CVariant CDbl(CInterpreter&, const Args& a) {
    return CVariant::Dbl(ToDouble(NotNull(ValueOf(a[0]))));
}
CVariant CBool(CInterpreter&, const Args& a) {
    return CVariant::Bool(ToBool(NotNull(ValueOf(a[0]))));
}

CVariant CByte(CInterpreter&, const Args& a) {
    const std::int32_t n = ToLong(NotNull(ValueOf(a[0])));
    if (n < 0 || n > 255) throw CVbError::Runtime(err::kOverflow);
    return CVariant::Byte(n);
}

CVariant CSng(CInterpreter&, const Args& a) {
    const double d = ToDouble(NotNull(ValueOf(a[0])));
    if (std::fabs(d) > 3.402823466e38) throw CVbError::Runtime(err::kOverflow);
    return CVariant::Single(d);
}

CVariant CCur(CInterpreter&, const Args& a) {
    const double d = ToDouble(NotNull(ValueOf(a[0])));
    if (std::fabs(d) > 922337203685477.5807) throw CVbError::Runtime(err::kOverflow);
    return CVariant::Currency(d);
}

CVariant IsNumeric(CInterpreter&, const Args& a) {
    const CVariant v = a[0].IsObject() ? CVariant() : a[0];
    switch (v.Kind()) {
    case VarKind::Empty:
        return CVariant::Bool(!a[0].IsObject());
    case VarKind::Boolean:
    case VarKind::Integer:
    case VarKind::Long:
    case VarKind::Double:
        return CVariant::Bool(true);
    case VarKind::String: {
        double d = 0;
        return CVariant::Bool(ParseNumber(v.StrValue(), d));
    }
    default:
        return CVariant::Bool(false);
    }
}

CVariant IsEmpty(CInterpreter&, const Args& a) {
    return CVariant::Bool(a[0].IsEmpty());
}
CVariant IsNull(CInterpreter&, const Args& a) {
    return CVariant::Bool(a[0].IsNull());
}
CVariant IsObject(CInterpreter&, const Args& a) {
    return CVariant::Bool(a[0].IsObject());
}
CVariant IsArray(CInterpreter&, const Args& a) {
    return CVariant::Bool(a[0].IsArray());
}

CVariant TypeName(CInterpreter&, const Args& a) {
    const CVariant& v = a[0];
    static const char16_t* const kNames[] = {u"Empty", u"Null",   u"Boolean", u"Integer",
                                             u"Long",  u"Double", u"Date",    u"String"};
    if (v.IsObject()) return CVariant::Str(v.ObjValue() ? v.ObjValue()->TypeName() : u"Nothing");
    if (v.IsArray()) return CVariant::Str(u"Variant()");
    if (v.Sub() == SubKind::Byte) return CVariant::Str(u"Byte");
    if (v.Sub() == SubKind::Single) return CVariant::Str(u"Single");
    if (v.Sub() == SubKind::Currency) return CVariant::Str(u"Currency");
    return CVariant::Str(kNames[static_cast<int>(v.Kind())]);
}

CVariant VarType(CInterpreter&, const Args& a) {
    static const int kTypes[] = {0, 1, 11, 2, 3, 5, 7, 8, 9, 8204};
    if (a[0].Sub() == SubKind::Byte) return CVariant::Int(17);
    if (a[0].Sub() == SubKind::Single) return CVariant::Int(4);
    if (a[0].Sub() == SubKind::Currency) return CVariant::Int(6);
    return CVariant::Int(kTypes[static_cast<int>(a[0].Kind())]);
}

const CArray& ArrayArg(const CVariant& v) {
    if (!v.IsArray()) throw CVbError::Runtime(err::kTypeMismatch);
    return *v.ArrValue();
}

std::size_t Dimension(const CArray& array, const Args& a) {
    const std::int32_t d = a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 1;
    if (d < 1 || static_cast<std::size_t>(d) > array.upper.size())
        throw CVbError::Runtime(err::kSubscript);
    return static_cast<std::size_t>(d) - 1;
}

CVariant UBound(CInterpreter&, const Args& a) {
    const CArray& array = ArrayArg(a[0]);
    return CVariant::Long(array.upper[Dimension(array, a)]);
}

CVariant LBound(CInterpreter&, const Args& a) {
    Dimension(ArrayArg(a[0]), a);
    return CVariant::Long(0);
}

CVariant MakeArray(CInterpreter&, const Args& a) {
    auto array = std::make_shared<CArray>();
    array->upper = {static_cast<std::int32_t>(a.size()) - 1};
    for (const CVariant& v : a)
        array->items.push_back(v.Copy());
    return CVariant::Arr(array);
}

double LocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const double fraction =
        duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000 / 1000.0;
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                      local.tm_min, local.tm_sec + fraction);
}

CVariant Now(CInterpreter&, const Args&) {
    // Now has whole seconds, as VBScript's does.
    return CVariant::DateValue(std::floor(LocalNow() * 86400.0) / 86400.0);
}

CVariant Today(CInterpreter&, const Args&) {
    return CVariant::DateValue(std::floor(LocalNow()));
}

CVariant TimeOfDay(CInterpreter&, const Args&) {
    const double now = std::floor(LocalNow() * 86400.0) / 86400.0;
    return CVariant::DateValue(now - std::floor(now));
}

CVariant Timer(CInterpreter&, const Args&) {
    const double now = LocalNow();
    return CVariant::Single(std::round((now - std::floor(now)) * 86400.0 * 100.0) / 100.0);
}

CDateParts PartsOf(const CVariant& v) {
    return SplitDate(ToDateSerial(v));
}

CVariant Year(CInterpreter&, const Args& a) {
    return CVariant::Int(static_cast<std::int32_t>(PartsOf(a[0]).year));
}
CVariant Month(CInterpreter&, const Args& a) {
    return CVariant::Int(PartsOf(a[0]).month);
}
CVariant Day(CInterpreter&, const Args& a) {
    return CVariant::Int(PartsOf(a[0]).day);
}
CVariant Hour(CInterpreter&, const Args& a) {
    return CVariant::Int(PartsOf(a[0]).hour);
}
CVariant Minute(CInterpreter&, const Args& a) {
    return CVariant::Int(PartsOf(a[0]).minute);
}
CVariant Second(CInterpreter&, const Args& a) {
    return CVariant::Int(PartsOf(a[0]).second);
}
// Weekday(date[, firstdayofweek]): 1 is the first day of the week given.
CVariant Weekday(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const std::int32_t first = a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 1;
    if (first < 0 || first > 7) throw CVbError::Runtime(err::kInvalidCall);
    const int sundayBased = PartsOf(a[0]).weekday;
    return CVariant::Int((sundayBased - (first == 0 ? 1 : first) + 7) % 7 + 1);
}

// DateSerial and TimeSerial carry overflowing fields over, as VBScript's do:
// DateSerial(2026, 13, 1) is the first of January 2027.
CVariant MakeDate(CInterpreter&, const Args& a) {
    std::int32_t year = ToInteger(a[0]), month = ToInteger(a[1]);
    const std::int32_t day = ToInteger(a[2]);
    if (year >= 0 && year < 100) year += year < 30 ? 2000 : 1900;
    year += (month - 1) / 12 - (month < 1 ? 1 : 0);
    month = ((month - 1) % 12 + 12) % 12 + 1;
    if (year < 100 || year > 9999) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::DateValue(DateSerial(year, month, 1, 0, 0, 0) + day - 1);
}

CVariant MakeTime(CInterpreter&, const Args& a) {
    const double seconds = ToInteger(a[0]) * 3600.0 + ToInteger(a[1]) * 60.0 + ToInteger(a[2]);
    return CVariant::DateValue(seconds / 86400.0);
}

// MsgBox(prompt[, buttons[, title]]): the host shows it and answers the button.
CVariant MsgBox(CInterpreter& in, const Args& a) {
    const std::u16string prompt = ToText(NotNull(ValueOf(a[0])));
    const std::int32_t flags = a.size() > 1 && !a[1].IsEmpty() ? ToLong(a[1]) : 0;
    const std::u16string title =
        a.size() > 2 && !a[2].IsEmpty() ? ToText(a[2]) : std::u16string(u"VBScript");
    return CVariant::Int(in.ShowMessageBox(prompt, title, flags));
}

CVariant ScriptEngine(CInterpreter&, const Args&) {
    return CVariant::Str(u"VBScript");
}
CVariant EngineMajor(CInterpreter&, const Args&) {
    return CVariant::Long(5);
}
CVariant EngineMinor(CInterpreter&, const Args&) {
    return CVariant::Long(8);
}

// The host makes the component; error 429 when it has none of that name.
CVariant CreateObject(CInterpreter& in, const Args& a) {
    return in.CreateObject(ToText(a[0]));
}

} // namespace

namespace builtins {

std::vector<CBuiltin> ValueFunctions() {
    return {
        {u"cstr", 1, 1, CStr},
        {u"cint", 1, 1, CInt},
        {u"clng", 1, 1, CLng},
        {u"cdbl", 1, 1, CDbl},
        {u"csng", 1, 1, CSng},
        {u"ccur", 1, 1, CCur},
        {u"cbool", 1, 1, CBool},
        {u"cbyte", 1, 1, CByte},
        {u"isnumeric", 1, 1, IsNumeric},
        {u"isempty", 1, 1, IsEmpty},
        {u"isnull", 1, 1, IsNull},
        {u"isobject", 1, 1, IsObject},
        {u"isarray", 1, 1, IsArray},
        {u"typename", 1, 1, TypeName},
        {u"vartype", 1, 1, VarType},
        {u"ubound", 1, 2, UBound},
        {u"lbound", 1, 2, LBound},
        {u"array", 0, 1 << 16, MakeArray},
        {u"now", 0, 0, Now},
        {u"date", 0, 0, Today},
        {u"time", 0, 0, TimeOfDay},
        {u"timer", 0, 0, Timer},
        {u"year", 1, 1, Year},
        {u"month", 1, 1, Month},
        {u"day", 1, 1, Day},
        {u"hour", 1, 1, Hour},
        {u"minute", 1, 1, Minute},
        {u"second", 1, 1, Second},
        {u"weekday", 1, 2, Weekday},
        {u"dateserial", 3, 3, MakeDate},
        {u"timeserial", 3, 3, MakeTime},
        {u"msgbox", 1, 5, MsgBox},
        {u"scriptengine", 0, 0, ScriptEngine},
        {u"scriptenginemajorversion", 0, 0, EngineMajor},
        {u"scriptengineminorversion", 0, 0, EngineMinor},
        {u"createobject", 1, 2, CreateObject},
    };
}

} // namespace builtins

} // namespace vbs
