#include "Lexer.h"

#include <cmath>
#include <cstdlib>

#include "Convert.h"
#include "Dates.h"
#include "Utf.h"
#include "VbError.h"

namespace vbs {

namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Letters of any script may start a name; Chinese names are as good as ASCII ones.
bool IsNameStart(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0x80;
}

bool IsNamePart(char16_t c) {
    return IsNameStart(c) || IsDigit(c) || c == u'_';
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xFEFF || c == 0x3000;
}

} // namespace

char16_t CLexer::Peek(std::size_t ahead) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : u'\0';
}

void CLexer::Advance(std::size_t n) {
    pos_ = std::min(src_.size(), pos_ + n);
}

void CLexer::SkipToLineEnd() {
    while (pos_ < src_.size() && src_[pos_] != u'\n' && src_[pos_] != u'\r')
        ++pos_;
}

// "_" followed by nothing but blanks up to the end of the line.
bool CLexer::AtContinuation() const {
    if (Peek() != u'_') return false;
    std::size_t p = pos_ + 1;
    while (p < src_.size() && IsSpace(src_[p]))
        ++p;
    return p >= src_.size() || src_[p] == u'\n' || src_[p] == u'\r';
}

CToken CLexer::Make(TokKind kind) const {
    CToken t;
    t.kind = kind;
    t.line = tokLine_;
    t.column = tokColumn_;
    return t;
}

std::vector<CToken> CLexer::Tokenise() {
    std::vector<CToken> out;
    auto lastIsValue = [&out] {
        if (out.empty()) return false;
        const CToken& t = out.back();
        return t.kind == TokKind::Name || t.kind == TokKind::Number || t.kind == TokKind::String ||
               t.IsPunct(u")");
    };
    while (pos_ < src_.size()) {
        const char16_t c = Peek();
        tokLine_ = line_;
        tokColumn_ = static_cast<int>(pos_ - lineStart_) + 1;
        if (IsSpace(c)) {
            Advance();
        } else if (c == u'\r' || c == u'\n') {
            Advance(c == u'\r' && Peek(1) == u'\n' ? 2 : 1);
            CToken t = Make(TokKind::LineBreak);
            t.text = u"\n";
            out.push_back(t);
            ++line_;
            lineStart_ = pos_;
        } else if (c == u'\'') {
            SkipToLineEnd();
        } else if (AtContinuation()) {
            Advance();
            while (IsSpace(Peek()))
                Advance();
            if (pos_ < src_.size()) { // a "_" at the very end continues nothing
                Advance(Peek() == u'\r' && Peek(1) == u'\n' ? 2 : 1);
                ++line_;
                lineStart_ = pos_;
            }
        } else if (c == u':') {
            Advance();
            CToken t = Make(TokKind::LineBreak);
            t.text = u":";
            out.push_back(t);
        } else if (IsDigit(c) || (c == u'.' && IsDigit(Peek(1)) && !lastIsValue())) {
            out.push_back(ReadNumber());
        } else if (c == u'&' && (Peek(1) == u'h' || Peek(1) == u'H' || Peek(1) == u'o' ||
                                 Peek(1) == u'O' || IsDigit(Peek(1)))) {
            out.push_back(ReadRadixNumber());
        } else if (c == u'"') {
            out.push_back(ReadString());
        } else if (c == u'#') {
            out.push_back(ReadDate());
        } else if (c == u'[') {
            out.push_back(ReadBracketName());
        } else if (IsNameStart(c)) {
            CToken t = ReadName();
            if (t.lower == u"rem") {
                SkipToLineEnd();
                continue;
            }
            out.push_back(std::move(t));
        } else {
            static const char16_t* const kTwo[] = {u"<>", u"<=", u">=", u"=<", u"=>"};
            CToken t = Make(TokKind::Punct);
            for (const char16_t* two : kTwo) {
                if (c == two[0] && Peek(1) == two[1]) {
                    t.text = two;
                    // "=<" and "=>" are old spellings of "<=" and ">=".
                    if (t.text == u"=<") t.text = u"<=";
                    if (t.text == u"=>") t.text = u">=";
                    break;
                }
            }
            if (t.text.empty()) {
                static const std::u16string kOne = u"+-*/\\^&=<>(),.";
                if (kOne.find(c) == std::u16string::npos)
                    throw CVbError::Syntax(err::kInvalidCharacter, tokLine_, tokColumn_);
                t.text = std::u16string(1, c);
            }
            Advance(t.text.size());
            out.push_back(std::move(t));
        }
    }
    tokLine_ = line_;
    tokColumn_ = static_cast<int>(pos_ - lineStart_) + 1;
    out.push_back(Make(TokKind::LineBreak));
    out.back().text = u"\n";
    out.push_back(Make(TokKind::End));
    return out;
}

CToken CLexer::ReadNumber() {
    CToken t = Make(TokKind::Number);
    const std::size_t start = pos_;
    bool integral = true;
    while (IsDigit(Peek()))
        Advance();
    if (Peek() == u'.' && IsDigit(Peek(1))) {
        integral = false;
        Advance();
        while (IsDigit(Peek()))
            Advance();
    } else if (Peek() == u'.' && !IsNameStart(Peek(1))) {
        integral = false; // "1." is a Double
        Advance();
    }
    if ((Peek() == u'e' || Peek() == u'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == u'+' || Peek(1) == u'-') && IsDigit(Peek(2))))) {
        integral = false;
        Advance(2);
        while (IsDigit(Peek()))
            Advance();
    }
    const std::u16string text = src_.substr(start, pos_ - start);
    std::string ascii(text.begin(), text.end());
    const double d = std::strtod(ascii.c_str(), nullptr);
    if (!std::isfinite(d)) throw CVbError::Syntax(err::kSyntax, t.line, t.column);
    if (integral && d <= 2147483647.0)
        t.value = IntegralResult(static_cast<std::int64_t>(d), true);
    else
        t.value = CVariant::Dbl(d);
    t.text = text;
    return t;
}

// &H1F, &O17 and &17 (octal); a trailing & asks for a Long.
CToken CLexer::ReadRadixNumber() {
    CToken t = Make(TokKind::Number);
    Advance(); // &
    int radix = 8;
    if (Peek() == u'h' || Peek() == u'H')
        radix = 16, Advance();
    else if (Peek() == u'o' || Peek() == u'O')
        Advance();
    std::uint64_t n = 0;
    int digits = 0;
    for (;;) {
        const char16_t c = Peek();
        int d = -1;
        if (IsDigit(c))
            d = c - u'0';
        else if (radix == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (radix == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0 || d >= radix) break;
        n = n * radix + d;
        ++digits;
        Advance();
        if (n > 0xFFFFFFFFull) throw CVbError::Syntax(err::kSyntax, t.line, t.column);
    }
    if (digits == 0) throw CVbError::Syntax(err::kSyntax, t.line, t.column);
    bool asLong = false;
    if (Peek() == u'&') asLong = true, Advance();
    if (!asLong && n <= 0xFFFF)
        t.value = CVariant::Int(static_cast<std::int16_t>(n));
    else
        t.value = CVariant::Long(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
    return t;
}

CToken CLexer::ReadString() {
    CToken t = Make(TokKind::String);
    Advance(); // opening quote
    std::u16string text;
    for (;;) {
        const char16_t c = Peek();
        if (pos_ >= src_.size() || c == u'\n' || c == u'\r')
            throw CVbError::Syntax(err::kUnterminatedString, t.line, t.column);
        Advance();
        if (c == u'"') {
            if (Peek() != u'"') break;
            Advance(); // "" is one quote
        }
        text.push_back(c);
    }
    t.value = CVariant::Str(text);
    return t;
}

// #2024-01-15#, #1/15/2024 10:30 PM#: a Date, read month first as VBScript does.
CToken CLexer::ReadDate() {
    CToken t = Make(TokKind::Number);
    Advance(); // #
    const std::size_t start = pos_;
    while (pos_ < src_.size() && Peek() != u'#' && Peek() != u'\n' && Peek() != u'\r')
        Advance();
    if (Peek() != u'#') throw CVbError::Syntax(err::kInvalidDateLiteral, t.line, t.column);
    double serial = 0;
    if (!ParseDateText(std::u16string_view(src_).substr(start, pos_ - start), serial, true))
        throw CVbError::Syntax(err::kInvalidDateLiteral, t.line, t.column);
    Advance(); // #
    t.value = CVariant::DateValue(serial);
    t.text = u"#";
    return t;
}

CToken CLexer::ReadName() {
    CToken t = Make(TokKind::Name);
    const std::size_t start = pos_;
    while (IsNamePart(Peek()))
        Advance();
    t.text = std::u16string(src_.substr(start, pos_ - start));
    t.lower = AsciiLower(t.text);
    return t;
}

// [any name] lets a script use a keyword or odd characters as a name.
CToken CLexer::ReadBracketName() {
    CToken t = Make(TokKind::Name);
    Advance();
    const std::size_t start = pos_;
    while (pos_ < src_.size() && Peek() != u']' && Peek() != u'\n' && Peek() != u'\r')
        Advance();
    if (Peek() != u']') throw CVbError::Syntax(err::kExpectedIdentifier, t.line, t.column);
    t.text = std::u16string(src_.substr(start, pos_ - start));
    t.lower = AsciiLower(t.text);
    t.value = CVariant::Bool(true); // marks a bracketed name: never a keyword
    Advance();
    return t;
}

} // namespace vbs
