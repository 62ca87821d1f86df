#include "document/Utf8Text.h"

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"

namespace {

constexpr char kEsc = 0x1B;

bool PassesUnchanged(unsigned char b) {
    return b == '\r' || b == '\n' || b == '\t';
}

// The length of the escape sequence at s[i] (ESC, any further ESCs of the
// double form, "[", parameters and the final byte), or 0 when `s` ends first.
std::size_t EscapeLength(std::string_view s, std::size_t i) {
    std::size_t j = i;
    while (j < s.size() && s[j] == kEsc)
        ++j;
    if (j >= s.size()) return 0;
    if (s[j] != '[') return j - i; // a lone ESC: passed on as it is
    for (++j; j < s.size(); ++j) {
        const auto c = static_cast<unsigned char>(s[j]);
        if (c >= 0x40 && c <= 0x7E) return j + 1 - i;
        if (c < 0x20 || c > 0x3F) return j - i; // broken off: what came so far
    }
    return 0;
}

} // namespace

bool CUtf8Text::Write(std::string_view piece) {
    std::string joined;
    if (!carry_.empty()) {
        joined = carry_ + std::string(piece);
        carry_.clear();
        piece = joined;
    }
    out_.clear();
    std::size_t i = 0, textStart = 0;
    const auto flushText = [&](std::size_t end) {
        if (end > textStart)
            out_ += codepage::ToUtf8(codePage_, piece.substr(textStart, end - textStart));
    };
    while (i < piece.size()) {
        const auto b = static_cast<unsigned char>(piece[i]);
        if (b == static_cast<unsigned char>(kEsc)) {
            const std::size_t n = EscapeLength(piece, i);
            flushText(i);
            if (n == 0) {
                carry_.assign(piece.substr(i));
                textStart = i = piece.size();
                break;
            }
            out_.append(piece.substr(i, n));
            textStart = i += n;
        } else if (PassesUnchanged(b)) {
            flushText(i);
            out_ += static_cast<char>(b);
            textStart = ++i;
        } else if (codepage::OpensTwoByte(codePage_, b)) {
            if (i + 1 >= piece.size()) {
                flushText(i);
                carry_.assign(piece.substr(i));
                textStart = i = piece.size();
                break;
            }
            i += 2;
        } else {
            ++i;
        }
    }
    flushText(i);
    return out_.empty() || sink_(out_);
}

bool CUtf8Text::Finish() {
    if (carry_.empty()) return true;
    const std::string rest = codepage::ToUtf8(codePage_, carry_);
    carry_.clear();
    return sink_(rest);
}

std::string TextToUnicode(int codePage, const std::string& text) {
    return codePage == codepage::kGbk ? gbk::ToUtf8(text) : AnsiTextToUtf8(codePage, text);
}

std::string TypedFromUnicode(int codePage, const std::string& utf8, std::size_t* lacking) {
    *lacking = 0;
    if (codePage == codepage::kGbk) return TextFromUnicode(codePage, utf8);
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        // One character: a lead byte and its continuation bytes.
        std::size_t end = i + 1;
        while (end < utf8.size() && (static_cast<std::uint8_t>(utf8[end]) & 0xC0) == 0x80) ++end;
        std::size_t missing = 0;
        const std::string one = codepage::FromUtf8(codePage, utf8.substr(i, end - i), &missing);
        if (missing == 0)
            bytes += one;
        else
            ++*lacking;
        i = end;
    }
    return bytes;
}

std::string TextFromUnicode(int codePage, const std::string& utf8) {
    return codePage == codepage::kGbk ? gbk::FromUtf8(utf8) : codepage::FromUtf8(codePage, utf8);
}

std::string AnsiTextToUtf8(int codePage, std::string_view text) {
    std::string result;
    CUtf8Text converter(codePage, [&result](std::string_view piece) {
        result.append(piece);
        return true;
    });
    converter.Write(text);
    converter.Finish();
    return result;
}
