#include "input/CellStatus.h"

#include <cstdio>

#include "codepage/CodePage.h"
#include "page/AnsiPage.h"

namespace {

// The first code point of a UTF-8 text; 0 for none.
char32_t FirstCodePoint(const std::string& utf8) {
    if (utf8.empty()) return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    if (p[0] < 0x80) return p[0];
    int length = p[0] >= 0xF0 ? 4 : p[0] >= 0xE0 ? 3 : 2;
    if (static_cast<std::size_t>(length) > n) return 0xFFFD;
    char32_t c = p[0] & (0x3F >> (length - 1));
    for (int i = 1; i < length; ++i)
        c = (c << 6) | (p[i] & 0x3F);
    return c;
}

std::string Hex(const std::uint8_t* bytes, int count) {
    std::string text;
    char buffer[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", bytes[i]);
        text += buffer;
    }
    return text;
}

} // namespace

bool DescribeCell(const CAnsiPage& page, int column, int row, int codePage, CellStatus* out) {
    if (column < 0 || row < 0 || column >= page.Width() || row >= page.Height()) return false;
    CellStatus s;
    s.column = column + 1;
    s.row = row + 1;
    const bool pairs = codePage != codepage::kCp437;
    int first = column;
    if (pairs && column > 0 && page.IsLeadCell(column - 1, row)) {
        first = column - 1;
        s.secondHalf = true;
    }
    std::uint8_t bytes[2] = {page.Byte(first, row), 0};
    int count = 1;
    if (pairs && page.IsLeadCell(first, row) && first + 1 < page.Width()) {
        bytes[1] = page.Byte(first + 1, row);
        count = 2;
    }
    s.code = Hex(bytes, count);
    const std::string utf8 =
        codepage::ToUtf8(codePage, std::string(reinterpret_cast<const char*>(bytes), count));
    s.unicode = FirstCodePoint(utf8);
    // Blanks and control bytes have nothing to show; their codes say what they
    // are. CP437 draws its control bytes as pictures, which are shown.
    const bool control = count == 1 && (bytes[0] <= 0x20 || bytes[0] == 0x7F);
    const bool blank = count == 1 && (bytes[0] == 0x20 || bytes[0] == 0);
    // A byte that converts to nothing (U+FFFD) shows only its code.
    if ((!control || (codePage == codepage::kCp437 && !blank)) && s.unicode != 0xFFFD)
        s.glyph = utf8;
    const CellAttr a = page.Attr(column, row);
    s.foreground = a.foreground;
    s.background = a.background;
    s.bold = a.bold != 0;
    s.blink = a.blink != 0;
    s.underline = a.underline != 0;
    s.reverse = a.reverse != 0;
    *out = s;
    return true;
}

std::string CodePageShortName(int codePage) {
    switch (codePage) {
    case codepage::kCp437:
        return "CP437";
    case codepage::kBig5:
        return "Big5";
    default:
        return "GBK";
    }
}

std::string CellStatusText(const CellStatus& s, const CellStatusWords& words) {
    std::string text = s.glyph.empty() ? (s.code == "20" ? words.blank : std::string()) : s.glyph;
    if (!text.empty()) text += ' ';
    text += words.codePage + ' ' + s.code;
    char unicode[16];
    std::snprintf(unicode, sizeof unicode, " U+%04X", static_cast<unsigned>(s.unicode));
    text += unicode;
    text += "  " + words.foreground + ' ' + std::to_string(s.foreground) + ' ' +
            words.background + ' ' + std::to_string(s.background);
    if (s.bold) text += ' ' + words.bold;
    if (s.blink) text += ' ' + words.blink;
    if (s.underline) text += ' ' + words.underline;
    if (s.reverse) text += ' ' + words.reverse;
    return text;
}
