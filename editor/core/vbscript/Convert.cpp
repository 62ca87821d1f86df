#include "Convert.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "HostObject.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool ParseRadix(const std::u16string& s, std::size_t pos, int radix, double& value) {
    if (pos >= s.size()) return false;
    std::uint64_t n = 0;
    for (; pos < s.size(); ++pos) {
        const char16_t c = s[pos];
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        if (c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        if (c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0 || digit >= radix) return false;
        n = n * radix + digit;
        if (n > 0xFFFFFFFFull) return false;
    }
    // Read as a Long with its sign bit; CInt reads four hex digits as an Integer.
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
    return true;
}

} // namespace

bool ParseNumber(const std::u16string& text, double& value) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    if (b == e) return false;
    const std::u16string s = text.substr(b, e - b);
    if (s.size() >= 2 && s[0] == u'&') {
        const char16_t k = s[1];
        if (k == u'h' || k == u'H') return ParseRadix(s, 2, 16, value);
        if (k == u'o' || k == u'O') return ParseRadix(s, 2, 8, value);
        return false;
    }
    std::string ascii;
    bool digits = false, dot = false, exp = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char16_t c = s[i];
        if (c >= u'0' && c <= u'9') {
            digits = true;
        } else if ((c == u'+' || c == u'-') && (i == 0 || s[i - 1] == u'e' || s[i - 1] == u'E')) {
        } else if (c == u'.' && !dot && !exp) {
            dot = true;
        } else if ((c == u'e' || c == u'E') && digits && !exp) {
            exp = true;
        } else {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    if (!digits) return false;
    char* end = nullptr;
    value = std::strtod(ascii.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

CVariant ValueOf(const CVariant& v) {
    if (!v.IsObject()) return v;
    if (!v.ObjValue()) throw CVbError::Runtime(err::kObjectNotSet);
    CVariant out;
    if (!v.ObjValue()->GetProperty(u"", out)) throw CVbError::Runtime(err::kNoMember);
    if (out.IsObject()) throw CVbError::Runtime(err::kTypeMismatch);
    return out;
}

double ToDouble(const CVariant& in) {
    CVariant held;
    const CVariant& v = ValueOf(in, held);
    switch (v.Kind()) {
    case VarKind::Empty:
        return 0;
    case VarKind::Null:
        throw CVbError::Runtime(err::kInvalidNull);
    case VarKind::Boolean:
    case VarKind::Integer:
    case VarKind::Long:
        return v.IntValue();
    case VarKind::Double:
    case VarKind::Date:
        return v.DoubleValue();
    case VarKind::String: {
        double d = 0;
        if (!ParseNumber(v.StrValue(), d)) throw CVbError::Runtime(err::kTypeMismatch);
        return d;
    }
    default:
        throw CVbError::Runtime(err::kTypeMismatch);
    }
}

std::int32_t ToLong(const CVariant& v) {
    if (v.Kind() == VarKind::Integer || v.Kind() == VarKind::Long || v.Kind() == VarKind::Boolean)
        return v.IntValue();
    const double r = std::nearbyint(ToDouble(v)); // the default mode rounds half to even
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw CVbError::Runtime(err::kOverflow);
    return static_cast<std::int32_t>(r);
}

std::int32_t ToInteger(const CVariant& v) {
    const std::int32_t n = ToLong(v);
    if (n < -32768 || n > 32767) throw CVbError::Runtime(err::kOverflow);
    return n;
}

bool ToBool(const CVariant& in) {
    CVariant held;
    const CVariant& v = ValueOf(in, held);
    if (v.IsString()) {
        const std::u16string lower = AsciiLower(v.StrValue());
        if (lower == u"true") return true;
        if (lower == u"false") return false;
    }
    if (v.IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    return ToDouble(v) != 0;
}

std::u16string FormatDouble(double d) {
    if (d == 0) return u"0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", d);
    const std::string s = buf;
    return std::u16string(s.begin(), s.end());
}

std::u16string FormatSingle(double d) {
    if (d == 0) return u"0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", d);
    const std::string s = buf;
    return std::u16string(s.begin(), s.end());
}

namespace {

// Days from 1970-01-01 to a civil date, proleptic Gregorian.
long DaysFromCivil(long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

constexpr long kEpochOffset = 25569; // 1970-01-01 as a serial number

} // namespace

double DateSerial(int year, int month, int day, int hour, int minute, double second) {
    const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return static_cast<double>(days + kEpochOffset) +
           (hour * 3600 + minute * 60 + second) / 86400.0;
}

CDateParts SplitDate(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) throw CVbError::Runtime(err::kOverflow);
    // Before 1899-12-30 the whole part counts days back and the fraction
    // still runs forwards from midnight: -1.25 is 1899-12-29 6:00.
    double whole = std::trunc(serial);
    long seconds = std::lround(std::fabs(serial - whole) * 86400.0);
    if (seconds >= 86400) whole += serial < 0 ? -1 : 1, seconds -= 86400;
    CDateParts p;
    unsigned m, d;
    CivilFromDays(static_cast<long>(whole) - kEpochOffset, p.year, m, d);
    p.month = static_cast<int>(m);
    p.day = static_cast<int>(d);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    // Serial number 0 was a Saturday.
    p.weekday = static_cast<int>(((static_cast<long>(whole) % 7) + 7 + 6) % 7) + 1;
    return p;
}

std::u16string FormatDate(double serial) {
    if (!std::isfinite(serial) || std::fabs(serial) > 3e6) return FormatDouble(serial);
    const CDateParts p = SplitDate(serial);
    const bool hasTime = p.hour || p.minute || p.second;
    const bool hasDate = !(p.year == 1899 && p.month == 12 && p.day == 30);
    char buf[64];
    std::string out;
    if (hasDate || !hasTime) {
        std::snprintf(buf, sizeof buf, "%ld/%d/%d", p.year, p.month, p.day);
        out = buf;
    }
    if (hasTime) {
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", p.hour, p.minute, p.second);
        if (!out.empty()) out += ' ';
        out += buf;
    }
    return std::u16string(out.begin(), out.end());
}

std::u16string ToText(const CVariant& in) {
    CVariant held;
    const CVariant& v = ValueOf(in, held);
    switch (v.Kind()) {
    case VarKind::Empty:
        return {};
    case VarKind::Null:
        throw CVbError::Runtime(err::kInvalidNull);
    case VarKind::Boolean:
        return v.BoolValue() ? u"True" : u"False";
    case VarKind::Integer:
    case VarKind::Long: {
        const std::string s = std::to_string(v.IntValue());
        return std::u16string(s.begin(), s.end());
    }
    case VarKind::Double:
        if (v.Sub() == SubKind::Single) return FormatSingle(v.DoubleValue());
        return FormatDouble(v.DoubleValue());
    case VarKind::Date:
        return FormatDate(v.DoubleValue());
    case VarKind::String:
        return v.StrValue();
    default:
        throw CVbError::Runtime(err::kTypeMismatch);
    }
}


} // namespace vbs
