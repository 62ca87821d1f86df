// Number formatting (FormatNumber, FormatCurrency, FormatPercent in the
// Chinese (PRC) locale's forms), code compiled at run time (Eval, Execute,
// ExecuteGlobal, GetRef), Filter, the byte-wise string functions, Escape
// and Unescape, RGB and the locale functions.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Builtins.h"
#include "Convert.h"
#include "Interpreter.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

constexpr std::int32_t kLocale = 2052; // Chinese (PRC), the only locale this engine formats in

bool Given(const Args& a, std::size_t i) {
    return a.size() > i && !a[i].IsEmpty();
}

// A tristate argument: -1 true, 0 false, -2 (or missing) the locale's default.
bool Tristate(const Args& a, std::size_t i, bool byDefault) {
    if (!Given(a, i)) return byDefault;
    const std::int32_t v = ToLong(a[i]);
    if (v == -2) return byDefault;
    if (v != -1 && v != 0) throw CVbError::Runtime(err::kInvalidCall);
    return v == -1;
}

// `value` (not negative) with `digits` decimals, rounded half away from zero
// on its 15 significant decimal digits, as VBScript rounds before it formats.
void FixedParts(double value, int digits, std::string& whole, std::string& fraction) {
    whole = "0";
    fraction.assign(static_cast<std::size_t>(digits), '0');
    if (value == 0) return;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    std::string mantissa(1, buf[0]);
    mantissa += std::string(buf + 2, buf + 16);
    int exponent = std::atoi(std::strchr(buf, 'e') + 1);
    const int keep = exponent + 1 + digits;
    if (keep < 0) return;
    std::string d = mantissa;
    if (keep < static_cast<int>(d.size())) {
        const bool up = d[static_cast<std::size_t>(keep)] >= '5';
        d.resize(static_cast<std::size_t>(keep));
        if (up) {
            int k = keep - 1;
            while (k >= 0 && d[static_cast<std::size_t>(k)] == '9')
                d[static_cast<std::size_t>(k--)] = '0';
            if (k < 0)
                d.insert(d.begin(), '1'), ++exponent;
            else
                ++d[static_cast<std::size_t>(k)];
        }
    } else {
        d.append(static_cast<std::size_t>(keep) - d.size(), '0');
    }
    const int intDigits = exponent + 1;
    if (intDigits <= 0) {
        fraction = std::string(static_cast<std::size_t>(-intDigits), '0') + d;
    } else {
        whole = d.substr(0, static_cast<std::size_t>(intDigits));
        fraction = d.size() > static_cast<std::size_t>(intDigits)
                       ? d.substr(static_cast<std::size_t>(intDigits))
                       : std::string();
    }
    fraction.resize(static_cast<std::size_t>(digits), '0');
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(whole.begin());
}

struct NumberForm {
    double value = 0;
    int digits = 2;
    bool leading = true, parens = false, group = true;
};

NumberForm ReadForm(const Args& a, double scale) {
    NumberForm f;
    const CVariant v = ValueOf(a[0]);
    if (v.IsNull()) throw CVbError::Runtime(err::kTypeMismatch);
    f.value = ToDouble(v) * scale;
    if (Given(a, 1)) {
        const std::int32_t d = ToLong(a[1]);
        if (d < -1 || d > 99) throw CVbError::Runtime(err::kInvalidCall);
        if (d >= 0) f.digits = d;
    }
    f.leading = Tristate(a, 2, true);
    f.parens = Tristate(a, 3, false);
    f.group = Tristate(a, 4, true);
    return f;
}

// The digits of |value| with grouping and decimals; `negative` tells the
// caller whether a sign is due (a value that rounds to zero has none).
std::string Digits(const NumberForm& f, bool& negative) {
    std::string whole, fraction;
    FixedParts(std::fabs(f.value), f.digits, whole, fraction);
    negative =
        f.value < 0 && (whole != "0" || fraction.find_first_not_of('0') != std::string::npos);
    if (f.group)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(static_cast<std::size_t>(i), ",");
    if (whole == "0" && !f.leading && f.digits > 0) whole.clear();
    return f.digits > 0 ? whole + "." + fraction : whole;
}

std::u16string Ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

CVariant FormatNumber(CInterpreter&, const Args& a) {
    const NumberForm f = ReadForm(a, 1);
    bool negative = false;
    const std::u16string digits = Ascii(Digits(f, negative));
    if (!negative) return CVariant::Str(digits);
    return CVariant::Str(f.parens ? u"(" + digits + u")" : u"-" + digits);
}

// The yuan sign as GBK writes it (the full-width form).
constexpr char16_t kCurrency[] = u"\uFFE5";

CVariant FormatCurrency(CInterpreter&, const Args& a) {
    const NumberForm f = ReadForm(a, 1);
    bool negative = false;
    const std::u16string digits = Ascii(Digits(f, negative));
    if (!negative) return CVariant::Str(kCurrency + digits);
    return CVariant::Str(f.parens ? u"(" + (kCurrency + digits) + u")"
                                  : kCurrency + (u"-" + digits));
}

CVariant FormatPercent(CInterpreter&, const Args& a) {
    const NumberForm f = ReadForm(a, 100);
    bool negative = false;
    const std::u16string digits = Ascii(Digits(f, negative)) + u"%";
    if (!negative) return CVariant::Str(digits);
    return CVariant::Str(f.parens ? u"(" + digits + u")" : u"-" + digits);
}

CVariant Eval(CInterpreter& in, const Args& a) {
    return in.EvalText(ToText(a[0]));
}

CVariant Execute(CInterpreter& in, const Args& a) {
    in.ExecuteText(ToText(a[0]), false);
    return {};
}

CVariant ExecuteGlobal(CInterpreter& in, const Args& a) {
    in.ExecuteText(ToText(a[0]), true);
    return {};
}

CVariant GetRef(CInterpreter& in, const Args& a) {
    return in.ProcedureRef(ToText(a[0]));
}

// Filter(strings, value[, include[, compare]]): the strings that hold value (or do not).
CVariant Filter(CInterpreter&, const Args& a) {
    const CVariant list = a[0];
    if (ValueOf(a[1]).IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    if (!list.IsArray() || list.ArrValue()->upper.size() != 1)
        throw CVbError::Runtime(err::kTypeMismatch);
    const bool include = Given(a, 2) ? ToBool(a[2]) : true;
    const bool text = Given(a, 3) && ToLong(a[3]) == 1;
    const std::u16string needle = text ? FoldCase(ToText(a[1])) : ToText(a[1]);
    auto out = std::make_shared<CArray>();
    for (const CVariant& item : list.ArrValue()->items) {
        if (ValueOf(item).IsNull()) throw CVbError::Runtime(err::kInvalidNull);
        const std::u16string s = ToText(item);
        const bool has = (text ? FoldCase(s) : s).find(needle) != std::u16string::npos;
        if (has == include) out->items.push_back(CVariant::Str(s));
    }
    out->upper = {static_cast<std::int32_t>(out->items.size()) - 1};
    return CVariant::Arr(out);
}

// The byte functions see a string as its UTF-16 bytes, two a character;
// a part that would end inside a character keeps that whole character.
CVariant LenB(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    return CVariant::Long(static_cast<std::int32_t>(ToText(a[0]).size() * 2));
}

std::size_t Units(std::int32_t bytes) {
    if (bytes < 0) throw CVbError::Runtime(err::kInvalidCall);
    return (static_cast<std::size_t>(bytes) + 1) / 2;
}

CVariant LeftB(CInterpreter&, const Args& a) {
    const std::size_t n = Units(ToLong(a[1]));
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    return CVariant::Str(ToText(a[0]).substr(0, n));
}

CVariant RightB(CInterpreter&, const Args& a) {
    const std::size_t n = Units(ToLong(a[1]));
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    return CVariant::Str(s.substr(s.size() - std::min(n, s.size())));
}

CVariant MidB(CInterpreter&, const Args& a) {
    const std::int32_t start = ToLong(a[1]);
    if (start < 1) throw CVbError::Runtime(err::kInvalidCall);
    const std::size_t length = Given(a, 2) ? Units(ToLong(a[2])) : std::u16string::npos;
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    const std::size_t from = static_cast<std::size_t>(start - 1) / 2;
    return CVariant::Str(from >= s.size() ? std::u16string() : s.substr(from, length));
}

CVariant AscB(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    const std::u16string s = ToText(a[0]);
    if (s.empty()) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Byte(s[0] & 0xFF);
}

CVariant ChrB(CInterpreter&, const Args& a) {
    const std::int32_t n = ToLong(a[0]);
    if (n < 0 || n > 255) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Str(std::u16string(1, static_cast<char16_t>(n)));
}

// InStrB([start,] string1, string2[, compare]): a byte position.
CVariant InStrB(CInterpreter&, const Args& a) {
    const bool hasStart = a.size() >= 3;
    const std::int32_t start = hasStart ? ToLong(a[0]) : 1;
    if (start < 1) throw CVbError::Runtime(err::kInvalidCall);
    const CVariant& s1 = a[hasStart ? 1 : 0];
    const CVariant& s2 = a[hasStart ? 2 : 1];
    if (ValueOf(s1).IsNull() || ValueOf(s2).IsNull()) return CVariant::Null();
    const std::u16string hay = ToText(s1), needle = ToText(s2);
    const std::size_t from = static_cast<std::size_t>(start - 1) / 2;
    if (from > hay.size()) return CVariant::Long(0);
    if (needle.empty()) return CVariant::Long(start);
    const std::size_t at = hay.find(needle, from);
    return CVariant::Long(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at * 2 + 1));
}

// Escape leaves letters, digits and @*_+-./ alone; other characters become
// %XX below 256 and %uXXXX above.
CVariant Escape(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    static const char kHex[] = "0123456789ABCDEF";
    std::u16string out;
    for (char16_t c : ToText(a[0])) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') ||
                           std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos;
        if (plain) {
            out.push_back(c);
        } else if (c < 0x100) {
            out += u'%';
            out.push_back(static_cast<char16_t>(kHex[c >> 4]));
            out.push_back(static_cast<char16_t>(kHex[c & 15]));
        } else {
            out += u"%u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(static_cast<char16_t>(kHex[(c >> shift) & 15]));
        }
    }
    return CVariant::Str(out);
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Unescape turns %XX and %uXXXX back; a % not followed by hex digits stays.
CVariant Unescape(CInterpreter&, const Args& a) {
    if (ValueOf(a[0]).IsNull()) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'%') {
            const auto hexRun = [&](std::size_t from, int count, unsigned& value) {
                value = 0;
                if (from + count > s.size()) return false;
                for (int k = 0; k < count; ++k) {
                    const int d = HexDigit(s[from + k]);
                    if (d < 0) return false;
                    value = value * 16 + static_cast<unsigned>(d);
                }
                return true;
            };
            unsigned v = 0;
            if (i + 1 < s.size() && s[i + 1] == u'u' && hexRun(i + 2, 4, v)) {
                out.push_back(static_cast<char16_t>(v));
                i += 5;
                continue;
            }
            if (hexRun(i + 1, 2, v)) {
                out.push_back(static_cast<char16_t>(v));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return CVariant::Str(out);
}

// RGB(red, green, blue): each part above 255 counts as 255.
CVariant Rgb(CInterpreter&, const Args& a) {
    std::int32_t parts[3];
    for (int i = 0; i < 3; ++i) {
        const std::int32_t v = ToLong(a[static_cast<std::size_t>(i)]);
        if (v < 0) throw CVbError::Runtime(err::kInvalidCall);
        parts[i] = std::min(v, 255);
    }
    return CVariant::Long(parts[0] | parts[1] << 8 | parts[2] << 16);
}

CVariant GetLocale(CInterpreter&, const Args&) {
    return CVariant::Long(kLocale);
}

// SetLocale accepts the locale the engine formats in (by number or as
// "zh-cn") and the system default; it answers the locale before.
CVariant SetLocale(CInterpreter&, const Args& a) {
    if (Given(a, 0)) {
        const CVariant v = ValueOf(a[0]);
        const bool ok = v.IsString()
                            ? (AsciiLower(v.StrValue()) == u"zh-cn" || v.StrValue().empty())
                            : (ToLong(v) == kLocale || ToLong(v) == 0);
        if (!ok) throw CVbError::Runtime(err::kInvalidCall);
    }
    return CVariant::Long(kLocale);
}

CVariant EngineBuild(CInterpreter&, const Args&) {
    return CVariant::Long(1);
}

} // namespace

namespace builtins {

std::vector<CBuiltin> MoreFunctions() {
    return {
        {u"formatnumber", 1, 5, FormatNumber},
        {u"formatcurrency", 1, 5, FormatCurrency},
        {u"formatpercent", 1, 5, FormatPercent},
        {u"eval", 1, 1, Eval},
        {u"execute", 1, 1, Execute},
        {u"executeglobal", 1, 1, ExecuteGlobal},
        {u"getref", 1, 1, GetRef},
        {u"filter", 2, 4, Filter},
        {u"lenb", 1, 1, LenB},
        {u"leftb", 2, 2, LeftB},
        {u"rightb", 2, 2, RightB},
        {u"midb", 2, 3, MidB},
        {u"ascb", 1, 1, AscB},
        {u"chrb", 1, 1, ChrB},
        {u"instrb", 2, 4, InStrB},
        {u"escape", 1, 1, Escape},
        {u"unescape", 1, 1, Unescape},
        {u"rgb", 3, 3, Rgb},
        {u"getlocale", 0, 0, GetLocale},
        {u"setlocale", 0, 1, SetLocale},
        {u"scriptenginebuildversion", 0, 0, EngineBuild},
    };
}

} // namespace builtins

} // namespace vbs
