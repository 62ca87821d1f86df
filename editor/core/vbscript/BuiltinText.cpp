// String functions. Text is UTF-16 inside the engine; Chr and Asc work in
// code page 936 as VBScript's do on a Chinese system, so Asc of a Chinese
// character is its two GBK bytes as a (negative) Integer.
#include <algorithm>

#include "Builtins.h"
#include "Convert.h"
#include "Utf.h"
#include "VbError.h"
#include "gbk/Gbk.h"

namespace vbs {

namespace {

using Args = std::vector<CVariant>;

constexpr std::int64_t kMaxLength = 64 << 20;

bool AnyNull(const Args& a, std::size_t count) {
    for (std::size_t i = 0; i < count && i < a.size(); ++i)
        if (ValueOf(a[i]).IsNull()) return true;
    return false;
}

std::int32_t Count(const CVariant& v) {
    const std::int32_t n = ToLong(v);
    if (n < 0) throw CVbError::Runtime(err::kInvalidCall);
    return n;
}

bool TextCompare(const Args& a, std::size_t at) {
    return at < a.size() && !a[at].IsEmpty() && ToLong(a[at]) == 1;
}

std::u16string Folded(const std::u16string& s, bool text) {
    return text ? FoldCase(s) : s;
}

CVariant Len(CInterpreter&, const Args& a) {
    if (AnyNull(a, 1)) return CVariant::Null();
    return CVariant::Long(static_cast<std::int32_t>(ToText(a[0]).size()));
}

CVariant Left(CInterpreter&, const Args& a) {
    const std::int32_t n = Count(a[1]);
    if (AnyNull(a, 1)) return CVariant::Null();
    return CVariant::Str(ToText(a[0]).substr(0, static_cast<std::size_t>(n)));
}

CVariant Right(CInterpreter&, const Args& a) {
    const std::int32_t n = Count(a[1]);
    if (AnyNull(a, 1)) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    const std::size_t keep = std::min(s.size(), static_cast<std::size_t>(n));
    return CVariant::Str(s.substr(s.size() - keep));
}

CVariant Mid(CInterpreter&, const Args& a) {
    const std::int32_t start = ToLong(a[1]);
    if (start < 1) throw CVbError::Runtime(err::kInvalidCall);
    const std::int32_t length = a.size() > 2 && !a[2].IsEmpty() ? Count(a[2]) : INT32_MAX;
    if (AnyNull(a, 1)) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    if (static_cast<std::size_t>(start) > s.size()) return CVariant::Str(u"");
    return CVariant::Str(
        s.substr(static_cast<std::size_t>(start) - 1, static_cast<std::size_t>(length)));
}

// InStr([start,] string1, string2[, compare]).
CVariant InStr(CInterpreter&, const Args& a) {
    const bool hasStart = a.size() >= 3;
    const std::int32_t start = hasStart ? ToLong(a[0]) : 1;
    if (start < 1) throw CVbError::Runtime(err::kInvalidCall);
    const CVariant& s1 = a[hasStart ? 1 : 0];
    const CVariant& s2 = a[hasStart ? 2 : 1];
    if (ValueOf(s1).IsNull() || ValueOf(s2).IsNull()) return CVariant::Null();
    const bool text = hasStart && TextCompare(a, 3);
    const std::u16string hay = Folded(ToText(s1), text), needle = Folded(ToText(s2), text);
    if (hay.empty()) return CVariant::Long(0);
    if (static_cast<std::size_t>(start) > hay.size()) return CVariant::Long(0);
    if (needle.empty()) return CVariant::Long(start);
    const std::size_t at = hay.find(needle, static_cast<std::size_t>(start) - 1);
    return CVariant::Long(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at) + 1);
}

// InStrRev(string1, string2[, start[, compare]]): start counts from the front.
CVariant InStrRev(CInterpreter&, const Args& a) {
    if (AnyNull(a, 2)) return CVariant::Null();
    const bool text = TextCompare(a, 3);
    const std::u16string hay = Folded(ToText(a[0]), text), needle = Folded(ToText(a[1]), text);
    std::int32_t start = a.size() > 2 && !a[2].IsEmpty() ? ToLong(a[2]) : -1;
    if (start == 0 || start < -1) throw CVbError::Runtime(err::kInvalidCall);
    if (start == -1) start = static_cast<std::int32_t>(hay.size());
    if (static_cast<std::size_t>(start) > hay.size()) return CVariant::Long(0);
    if (needle.empty()) return CVariant::Long(start);
    if (needle.size() > static_cast<std::size_t>(start)) return CVariant::Long(0);
    const std::size_t at = hay.rfind(needle, static_cast<std::size_t>(start) - needle.size());
    return CVariant::Long(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at) + 1);
}

// Replace(expression, find, with[, start[, count[, compare]]]). As in
// VBScript, the answer begins at `start`: the text before it is dropped.
CVariant Replace(CInterpreter&, const Args& a) {
    if (AnyNull(a, 3)) return CVariant::Null();
    const std::u16string s = ToText(a[0]), find = ToText(a[1]), with = ToText(a[2]);
    const std::int32_t start = a.size() > 3 && !a[3].IsEmpty() ? ToLong(a[3]) : 1;
    std::int32_t count = a.size() > 4 && !a[4].IsEmpty() ? ToLong(a[4]) : -1;
    if (start < 1 || count < -1) throw CVbError::Runtime(err::kInvalidCall);
    const bool text = TextCompare(a, 5);
    if (static_cast<std::size_t>(start) > s.size()) return CVariant::Str(u"");
    const std::u16string tail = s.substr(static_cast<std::size_t>(start) - 1);
    if (find.empty() || count == 0) return CVariant::Str(tail);
    const std::u16string hay = Folded(tail, text), needle = Folded(find, text);
    std::u16string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = hay.find(needle, from);
        if (at == std::u16string::npos || count == 0) break;
        out.append(tail, from, at - from);
        out += with;
        if (static_cast<std::int64_t>(out.size()) > kMaxLength)
            throw CVbError::Runtime(err::kOutOfMemory);
        from = at + needle.size();
        if (count > 0) --count;
    }
    out.append(tail, from, std::u16string::npos);
    return CVariant::Str(out);
}

CVariant Case(const Args& a, bool upper) {
    if (AnyNull(a, 1)) return CVariant::Null();
    std::u16string s = ToText(a[0]);
    for (char16_t& c : s)
        c = upper ? UpperChar(c) : LowerChar(c);
    return CVariant::Str(s);
}

CVariant UCase(CInterpreter&, const Args& a) {
    return Case(a, true);
}
CVariant LCase(CInterpreter&, const Args& a) {
    return Case(a, false);
}

// Trim, LTrim and RTrim remove spaces only, not tabs.
CVariant TrimSides(const Args& a, bool left, bool right) {
    if (AnyNull(a, 1)) return CVariant::Null();
    const std::u16string s = ToText(a[0]);
    std::size_t b = 0, e = s.size();
    while (left && b < e && s[b] == u' ')
        ++b;
    while (right && e > b && s[e - 1] == u' ')
        --e;
    return CVariant::Str(s.substr(b, e - b));
}

CVariant Trim(CInterpreter&, const Args& a) {
    return TrimSides(a, true, true);
}
CVariant LTrim(CInterpreter&, const Args& a) {
    return TrimSides(a, true, false);
}
CVariant RTrim(CInterpreter&, const Args& a) {
    return TrimSides(a, false, true);
}

std::u16string Repeat(std::int32_t n, char16_t c) {
    if (n > kMaxLength) throw CVbError::Runtime(err::kOutOfMemory);
    return std::u16string(static_cast<std::size_t>(n), c);
}

CVariant Space(CInterpreter&, const Args& a) {
    return CVariant::Str(Repeat(Count(a[0]), u' '));
}

// The character of a code in code page 936: one byte below 0x100, else a
// lead byte and a trail byte.
std::u16string CharOfCode(std::int32_t code) {
    if (code < -32768 || code > 65535) throw CVbError::Runtime(err::kInvalidCall);
    if (code < 0) code += 65536;
    if (code < 0x80) return std::u16string(1, static_cast<char16_t>(code));
    std::string bytes;
    if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
    bytes.push_back(static_cast<char>(code & 0xFF));
    return gbk::ToUtf16(bytes);
}

CVariant StringOf(CInterpreter&, const Args& a) {
    const std::int32_t n = Count(a[0]);
    if (AnyNull(a, 2)) return CVariant::Null();
    const CVariant c = ValueOf(a[1]);
    std::u16string unit;
    if (c.IsString()) {
        if (c.StrValue().empty()) throw CVbError::Runtime(err::kInvalidCall);
        unit = c.StrValue().substr(0, 1);
    } else {
        unit = CharOfCode(ToLong(c) & 0xFF);
    }
    return CVariant::Str(Repeat(n, unit.empty() ? u'?' : unit[0]));
}

CVariant StrReverse(CInterpreter&, const Args& a) {
    if (AnyNull(a, 1)) throw CVbError::Runtime(err::kInvalidNull);
    std::u16string s = ToText(a[0]);
    std::reverse(s.begin(), s.end());
    return CVariant::Str(s);
}

CVariant StrComp(CInterpreter&, const Args& a) {
    if (AnyNull(a, 2)) return CVariant::Null();
    const bool text = TextCompare(a, 2);
    const int c = Folded(ToText(a[0]), text).compare(Folded(ToText(a[1]), text));
    return CVariant::Int(c < 0 ? -1 : c > 0 ? 1 : 0);
}

CVariant MakeList(const std::vector<std::u16string>& parts) {
    auto array = std::make_shared<CArray>();
    array->upper = {static_cast<std::int32_t>(parts.size()) - 1};
    for (const std::u16string& p : parts)
        array->items.push_back(CVariant::Str(p));
    return CVariant::Arr(array);
}

// Split(expression[, delimiter[, count[, compare]]]).
CVariant Split(CInterpreter&, const Args& a) {
    if (AnyNull(a, 1)) throw CVbError::Runtime(err::kInvalidNull);
    const std::u16string s = ToText(a[0]);
    const std::u16string delim = a.size() > 1 && !a[1].IsEmpty() ? ToText(a[1]) : u" ";
    std::int32_t count = a.size() > 2 && !a[2].IsEmpty() ? ToLong(a[2]) : -1;
    if (count < -1) throw CVbError::Runtime(err::kInvalidCall);
    const bool text = TextCompare(a, 3);
    std::vector<std::u16string> parts;
    if (s.empty() || count == 0) return MakeList(parts);
    if (delim.empty()) return MakeList({s});
    const std::u16string hay = Folded(s, text), needle = Folded(delim, text);
    std::size_t from = 0;
    while (count < 0 || static_cast<std::int32_t>(parts.size()) < count - 1) {
        const std::size_t at = hay.find(needle, from);
        if (at == std::u16string::npos) break;
        parts.push_back(s.substr(from, at - from));
        from = at + needle.size();
    }
    parts.push_back(s.substr(from));
    return MakeList(parts);
}

CVariant Join(CInterpreter&, const Args& a) {
    const CVariant list = a[0];
    if (!list.IsArray() || list.ArrValue()->upper.size() > 1)
        throw CVbError::Runtime(err::kTypeMismatch);
    const std::u16string delim = a.size() > 1 && !a[1].IsEmpty() ? ToText(a[1]) : u" ";
    std::u16string out;
    bool first = true;
    for (const CVariant& item : list.ArrValue()->items) {
        if (!first) out += delim;
        first = false;
        out += ValueOf(item).IsNull() ? std::u16string() : ToText(item);
        if (static_cast<std::int64_t>(out.size()) > kMaxLength)
            throw CVbError::Runtime(err::kOutOfMemory);
    }
    return CVariant::Str(out);
}

CVariant Chr(CInterpreter&, const Args& a) {
    return CVariant::Str(CharOfCode(ToLong(a[0])));
}

CVariant ChrW(CInterpreter&, const Args& a) {
    const std::int32_t code = ToLong(a[0]);
    if (code < -32768 || code > 65535) throw CVbError::Runtime(err::kInvalidCall);
    return CVariant::Str(std::u16string(1, static_cast<char16_t>(code & 0xFFFF)));
}

std::u16string FirstChar(const CVariant& v) {
    if (ValueOf(v).IsNull()) throw CVbError::Runtime(err::kInvalidNull);
    const std::u16string s = ToText(v);
    if (s.empty()) throw CVbError::Runtime(err::kInvalidCall);
    const bool pair = s.size() > 1 && s[0] >= 0xD800 && s[0] <= 0xDBFF;
    return s.substr(0, pair ? 2 : 1);
}

CVariant Asc(CInterpreter&, const Args& a) {
    const std::string bytes = gbk::FromUtf16(FirstChar(a[0]));
    if (bytes.empty()) throw CVbError::Runtime(err::kInvalidCall);
    const auto b0 = static_cast<std::uint8_t>(bytes[0]);
    if (bytes.size() < 2) return CVariant::Int(b0);
    const auto b1 = static_cast<std::uint8_t>(bytes[1]);
    return CVariant::Int(static_cast<std::int16_t>((b0 << 8) | b1));
}

CVariant AscW(CInterpreter&, const Args& a) {
    return CVariant::Int(static_cast<std::int16_t>(FirstChar(a[0])[0]));
}

} // namespace

namespace builtins {

std::vector<CBuiltin> TextFunctions() {
    return {
        {u"len", 1, 1, Len},         {u"left", 2, 2, Left},       {u"right", 2, 2, Right},
        {u"mid", 2, 3, Mid},         {u"instr", 2, 4, InStr},     {u"instrrev", 2, 4, InStrRev},
        {u"replace", 3, 6, Replace}, {u"ucase", 1, 1, UCase},     {u"lcase", 1, 1, LCase},
        {u"trim", 1, 1, Trim},       {u"ltrim", 1, 1, LTrim},     {u"rtrim", 1, 1, RTrim},
        {u"space", 1, 1, Space},     {u"string", 2, 2, StringOf}, {u"strreverse", 1, 1, StrReverse},
        {u"strcomp", 2, 3, StrComp}, {u"split", 1, 4, Split},     {u"join", 1, 2, Join},
        {u"chr", 1, 1, Chr},         {u"chrw", 1, 1, ChrW},       {u"asc", 1, 1, Asc},
        {u"ascw", 1, 1, AscW},
    };
}

} // namespace builtins

} // namespace vbs
