#include "gbk/Gbk.h"

#include "gbk/IconvText.h"

#include <string>
#include <vector>

namespace gbk {

bool IsLeadAt(const std::uint8_t* row, int width, int column) {
    if (column < 0 || column >= width || !IsLeadByte(row[column])) return false;
    // The walk from column 0 always lands just after a byte below 0x81 (a
    // single-byte character or a trail byte), so the run of high bytes that
    // ends at `column` starts on a character boundary and pairs up from there.
    int runStart = column;
    while (runStart > 0 && IsLeadByte(row[runStart - 1]))
        --runStart;
    return (column - runStart) % 2 == 0;
}

int CharStart(const std::uint8_t* row, int width, int column) {
    if (column <= 0 || column >= width) return column;
    int x = 0;
    for (;;) {
        int next = x + (IsLeadByte(row[x]) ? 2 : 1);
        if (next > column) return x;
        x = next;
    }
}

std::u16string ToUtf16(std::string_view cp936) {
    static const char16_t kReplacement = u'\xFFFD';
    std::string bytes = iconv_text::Convert("UTF-16LE", "CP936", cp936.data(), cp936.size(), 1,
                                std::string_view(reinterpret_cast<const char*>(&kReplacement), 2));
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                       (static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8));
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    std::string bytes(utf16.size() * 2, '\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    return iconv_text::Convert("CP936", "UTF-16LE", bytes.data(), bytes.size(), 2, "?");
}

namespace {

// ASCII is the same in GBK and UTF-8: such a text needs no converter, and a
// short run of the command-line tool need not load one.
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

} // namespace

std::string ToUtf8(std::string_view cp936) {
    if (IsAscii(cp936)) return std::string(cp936);
    return iconv_text::Convert("UTF-8", "CP936", cp936.data(), cp936.size(), 1, "\xEF\xBF\xBD");
}

std::string FromUtf8(std::string_view utf8, std::size_t* replaced) {
    if (replaced) *replaced = 0;
    if (IsAscii(utf8)) return std::string(utf8);
    return iconv_text::Convert("CP936", "UTF-8", utf8.data(), utf8.size(), 1, "?", true, replaced);
}

} // namespace gbk
