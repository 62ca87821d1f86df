// VBScript's conversions between variant kinds. Each throws the error the
// language raises: 13 for text that is not a number, 94 for Null where a
// value is needed, 6 when a number does not fit.
#pragma once

#include <cstdint>
#include <string>

#include "Variant.h"

namespace vbs {

// Reads text as a number the way CDbl and IsNumeric do: blanks around it,
// a sign, decimals, an exponent, or &H / &O forms. False when it is not one.
bool ParseNumber(const std::u16string& text, double& value);

// An object stands for its default member's value; anything else for itself.
CVariant ValueOf(const CVariant& v);
// The same without a copy of what is not an object; `held` keeps an object's value.
inline const CVariant& ValueOf(const CVariant& v, CVariant& held) {
    if (!v.IsObject()) return v;
    held = ValueOf(v);
    return held;
}

double ToDouble(const CVariant& v);
// Rounds half to even, as CLng and CInt do.
std::int32_t ToLong(const CVariant& v);
std::int32_t ToInteger(const CVariant& v); // 16-bit range
bool ToBool(const CVariant& v);
std::u16string ToText(const CVariant& v);

// The text VBScript gives a Double: up to 15 significant digits.
std::u16string FormatDouble(double d);
// A Single's text: up to 7 significant digits.
std::u16string FormatSingle(double d);
// Dates as "yyyy/m/d h:mm:ss", the date or time part alone when the other is zero.
std::u16string FormatDate(double serial);
// A date's calendar fields; weekday 1 is Sunday, as Weekday counts.
struct CDateParts {
    long year = 1899;
    int month = 12, day = 30, hour = 0, minute = 0, second = 0, weekday = 7;
};
// Throws Overflow for a serial number far outside any calendar.
CDateParts SplitDate(double serial);

// The serial number (days since 1899-12-30) of a date and time.
double DateSerial(int year, int month, int day, int hour, int minute, double second);

// Narrows an integral result to Integer, else Long, else Double.
inline CVariant IntegralResult(std::int64_t value, bool allowInteger) {
    if (allowInteger && value >= -32768 && value <= 32767)
        return CVariant::Int(static_cast<std::int32_t>(value));
    if (value >= INT32_MIN && value <= INT32_MAX)
        return CVariant::Long(static_cast<std::int32_t>(value));
    return CVariant::Dbl(static_cast<double>(value));
}

} // namespace vbs
