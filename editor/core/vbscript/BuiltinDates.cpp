// Date functions: CDate and IsDate, DateValue and TimeValue, DateAdd,
// DateDiff and DatePart, the names of months and days, FormatDateTime.
// Names and forms are those of the Chinese (PRC) locale.
#include <cmath>

#include "Builtins.h"
#include "Convert.h"
#include "Dates.h"
#include "Interpreter.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

bool Given(const Args& a, std::size_t i) {
    return a.size() > i && !a[i].IsEmpty();
}

CVariant CDate(CInterpreter&, const Args& a) {
    const CVariant v = ValueOf(a[0]);
    if (v.IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    if (v.IsString()) {
        double serial = 0;
        if (!ParseDateText(v.StrValue(), serial, false)) {
            // Text of a number is that number of days, as for a number.
            if (!ParseNumber(v.StrValue(), serial)) throw CVbError::Runtime(err::kTypeMismatch);
        }
        return CVariant::DateValue(serial);
    }
    const double d = ToDouble(v);
    SplitDate(d); // Overflow for a number beyond every calendar
    return CVariant::DateValue(d);
}

CVariant IsDate(CInterpreter&, const Args& a) {
    const CVariant v = a[0].IsObject() ? CVariant() : a[0];
    if (v.Kind() == VarKind::Date) return CVariant::Bool(true);
    double serial = 0;
    return CVariant::Bool(v.IsString() && ParseDateText(v.StrValue(), serial, false));
}

CVariant DateValueOf(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    return CVariant::DateValue(std::trunc(ToDateSerial(a[0])));
}

CVariant TimeValueOf(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const double d = ToDateSerial(a[0]);
    return CVariant::DateValue(std::fabs(d - std::trunc(d)));
}

enum class Interval { Year, Quarter, Month, DayOfYear, Day, Weekday, Week, Hour, Minute, Second };

Interval IntervalOf(const CVariant& v) {
    const std::u16string s = AsciiLower(ToText(v));
    if (s == u"yyyy") return Interval::Year;
    if (s == u"q") return Interval::Quarter;
    if (s == u"m") return Interval::Month;
    if (s == u"y") return Interval::DayOfYear;
    if (s == u"d") return Interval::Day;
    if (s == u"w") return Interval::Weekday;
    if (s == u"ww") return Interval::Week;
    if (s == u"h") return Interval::Hour;
    if (s == u"n") return Interval::Minute;
    if (s == u"s") return Interval::Second;
    throw CVbError::Runtime(err::kInvalidCall);
}

double TimeOfDay(double serial) {
    return std::fabs(serial - std::trunc(serial));
}

// Months added keep the day, cut to the end of a shorter month.
double AddMonths(double serial, long months) {
    const CDateParts p = SplitDate(serial);
    long total = p.year * 12 + (p.month - 1) + months;
    const long year = total / 12;
    const int month = static_cast<int>(total % 12) + 1;
    if (year < 100 || year > 9999) throw CVbError::Runtime(err::kInvalidCall);
    const int day = std::min(p.day, DaysInMonth(year, month));
    const double date = DateSerial(static_cast<int>(year), month, day, 0, 0, 0);
    const double time = TimeOfDay(serial);
    return date < 0 ? date - time : date + time;
}

double CheckedDate(double serial) {
    if (!(serial > -657435.0 && serial < 2958466.0)) throw CVbError::Runtime(err::kInvalidCall);
    return serial;
}

// Whole days and seconds of a serial number, counted forwards in time.
double Linear(double serial) {
    const double day = std::trunc(serial);
    return day + (serial < 0 ? TimeOfDay(serial) : serial - day);
}

double FromLinear(double linear) {
    const double day = std::floor(linear);
    const double time = linear - day;
    return day < 0 ? day - time : day + time;
}

CVariant DateAdd(CInterpreter&, const Args& a) {
    const Interval what = IntervalOf(a[0]);
    if (ValueOf(a[2]).IsNull()) return CVariant::Null();
    const double number = std::trunc(ToDouble(a[1]));
    const double date = ToDateSerial(a[2]);
    double r = 0;
    switch (what) {
    case Interval::Year:
        r = AddMonths(date, static_cast<long>(number) * 12);
        break;
    case Interval::Quarter:
        r = AddMonths(date, static_cast<long>(number) * 3);
        break;
    case Interval::Month:
        r = AddMonths(date, static_cast<long>(number));
        break;
    case Interval::DayOfYear:
    case Interval::Day:
    case Interval::Weekday:
        r = FromLinear(Linear(date) + number);
        break;
    case Interval::Week:
        r = FromLinear(Linear(date) + number * 7);
        break;
    case Interval::Hour:
        r = FromLinear(Linear(date) + number / 24.0);
        break;
    case Interval::Minute:
        r = FromLinear(Linear(date) + number / 1440.0);
        break;
    case Interval::Second:
        r = FromLinear(Linear(date) + number / 86400.0);
        break;
    }
    return CVariant::DateValue(CheckedDate(r));
}

int FirstDay(const Args& a, std::size_t at) {
    const std::int32_t first = Given(a, at) ? ToLong(a[at]) : 1;
    if (first < 0 || first > 7) throw CVbError::Runtime(err::kInvalidCall);
    return first == 0 ? 1 : first;
}

// The day (a linear day number) on which the week holding `day` begins.
double WeekStart(double day, int firstDay) {
    const int weekday = SplitDate(day).weekday; // 1 is Sunday
    return day - ((weekday - firstDay + 7) % 7);
}

long Seconds(double serial) {
    return std::lround(Linear(serial) * 86400.0);
}

CVariant DateDiff(CInterpreter&, const Args& a) {
    const Interval what = IntervalOf(a[0]);
    if (ValueOf(a[1]).IsNull() || ValueOf(a[2]).IsNull()) return CVariant::Null();
    const double d1 = ToDateSerial(a[1]), d2 = ToDateSerial(a[2]);
    const int firstDay = FirstDay(a, 3);
    const CDateParts p1 = SplitDate(d1), p2 = SplitDate(d2);
    const double day1 = std::floor(Linear(d1)), day2 = std::floor(Linear(d2));
    const auto floorDiv = [](long long x, long long y) {
        return x / y - ((x % y != 0) && ((x < 0) != (y < 0)));
    };
    double r = 0;
    switch (what) {
    case Interval::Year:
        r = static_cast<double>(p2.year - p1.year);
        break;
    case Interval::Quarter:
        r = static_cast<double>((p2.year * 4 + (p2.month - 1) / 3) -
                                (p1.year * 4 + (p1.month - 1) / 3));
        break;
    case Interval::Month:
        r = static_cast<double>((p2.year * 12 + p2.month) - (p1.year * 12 + p1.month));
        break;
    case Interval::DayOfYear:
    case Interval::Day:
        r = day2 - day1;
        break;
    case Interval::Weekday:
        r = std::trunc((day2 - day1) / 7);
        break;
    case Interval::Week:
        r = (WeekStart(day2, firstDay) - WeekStart(day1, firstDay)) / 7;
        break;
    case Interval::Hour:
        r = static_cast<double>(floorDiv(Seconds(d2), 3600) - floorDiv(Seconds(d1), 3600));
        break;
    case Interval::Minute:
        r = static_cast<double>(floorDiv(Seconds(d2), 60) - floorDiv(Seconds(d1), 60));
        break;
    case Interval::Second:
        r = static_cast<double>(Seconds(d2) - Seconds(d1));
        break;
    }
    return IntegralResult(static_cast<std::int64_t>(r), false);
}

// The week of the year: the first week is the one with 1 January
// (vbFirstJan1), the first with four days (vbFirstFourDays) or the first
// whole week (vbFirstFullWeek).
int WeekOfYear(double day, int firstDay, int firstWeek) {
    const long year = SplitDate(day).year;
    const auto firstWeekStart = [&](long y) {
        const double jan1 = DateSerial(static_cast<int>(y), 1, 1, 0, 0, 0);
        double start = WeekStart(jan1, firstDay);
        if (firstWeek == 2 && jan1 - start >= 4) start += 7;
        if (firstWeek == 3 && start < jan1) start += 7;
        return start;
    };
    double start = firstWeekStart(year);
    if (day < start)
        start = firstWeekStart(year - 1);
    else if (firstWeek != 1 && day >= firstWeekStart(year + 1))
        return 1;
    return static_cast<int>((WeekStart(day, firstDay) - start) / 7) + 1;
}

CVariant DatePart(CInterpreter&, const Args& a) {
    const Interval what = IntervalOf(a[0]);
    if (ValueOf(a[1]).IsNull()) return CVariant::Null();
    const double date = ToDateSerial(a[1]);
    const int firstDay = FirstDay(a, 2);
    const std::int32_t firstWeek = Given(a, 3) ? ToLong(a[3]) : 1;
    if (firstWeek < 0 || firstWeek > 3) throw CVbError::Runtime(err::kInvalidCall);
    const CDateParts p = SplitDate(date);
    const double day = std::floor(Linear(date));
    switch (what) {
    case Interval::Year:
        return CVariant::Int(static_cast<std::int32_t>(p.year));
    case Interval::Quarter:
        return CVariant::Int((p.month - 1) / 3 + 1);
    case Interval::Month:
        return CVariant::Int(p.month);
    case Interval::DayOfYear:
        return CVariant::Int(
            static_cast<std::int32_t>(day - DateSerial(static_cast<int>(p.year), 1, 1, 0, 0, 0)) +
            1);
    case Interval::Day:
        return CVariant::Int(p.day);
    case Interval::Weekday:
        return CVariant::Int((p.weekday - firstDay + 7) % 7 + 1);
    case Interval::Week:
        return CVariant::Int(WeekOfYear(day, firstDay, firstWeek == 0 ? 1 : firstWeek));
    case Interval::Hour:
        return CVariant::Int(p.hour);
    case Interval::Minute:
        return CVariant::Int(p.minute);
    case Interval::Second:
        return CVariant::Int(p.second);
    }
    return {};
}

CVariant MonthName(CInterpreter&, const Args& a) {
    static const char16_t* const kFull[] = {u"一月", u"二月", u"三月",   u"四月",
                                            u"五月", u"六月", u"七月",   u"八月",
                                            u"九月", u"十月", u"十一月", u"十二月"};
    const std::int32_t m = ToLong(a[0]);
    if (m < 1 || m > 12) throw CVbError::Runtime(err::kInvalidCall);
    if (Given(a, 1) && ToBool(a[1])) {
        const std::string n = std::to_string(m);
        return CVariant::Str(std::u16string(n.begin(), n.end()) + u"月");
    }
    return CVariant::Str(kFull[m - 1]);
}

CVariant WeekdayName(CInterpreter&, const Args& a) {
    static const char16_t* const kFull[] = {u"星期日", u"星期一", u"星期二", u"星期三",
                                            u"星期四", u"星期五", u"星期六"};
    static const char16_t* const kShort[] = {u"周日", u"周一", u"周二", u"周三",
                                             u"周四", u"周五", u"周六"};
    const std::int32_t w = ToLong(a[0]);
    const int firstDay = FirstDay(a, 2);
    if (w < 1 || w > 7) throw CVbError::Runtime(err::kInvalidCall);
    const int sundayBased = (w - 1 + firstDay - 1) % 7; // 0 is Sunday
    const bool abbreviate = Given(a, 1) && ToBool(a[1]);
    return CVariant::Str(abbreviate ? kShort[sundayBased] : kFull[sundayBased]);
}

CVariant FormatDateTime(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    const double d = ToDateSerial(a[0]);
    const std::int32_t form = Given(a, 1) ? ToLong(a[1]) : 0;
    switch (form) {
    case 0:
        return CVariant::Str(FormatDate(d));
    case 1:
        return CVariant::Str(LongDateText(d));
    case 2:
        return CVariant::Str(ShortDateText(d));
    case 3:
        return CVariant::Str(LongTimeText(d));
    case 4:
        return CVariant::Str(ShortTimeText(d));
    default:
        throw CVbError::Runtime(err::kInvalidCall);
    }
}

} // namespace

namespace builtins {

std::vector<CBuiltin> DateFunctions() {
    return {
        {u"cdate", 1, 1, CDate},
        {u"isdate", 1, 1, IsDate},
        {u"datevalue", 1, 1, DateValueOf},
        {u"timevalue", 1, 1, TimeValueOf},
        {u"dateadd", 3, 3, DateAdd},
        {u"datediff", 3, 5, DateDiff},
        {u"datepart", 2, 4, DatePart},
        {u"monthname", 1, 2, MonthName},
        {u"weekdayname", 1, 3, WeekdayName},
        {u"formatdatetime", 1, 2, FormatDateTime},
    };
}

} // namespace builtins

} // namespace vbs
