#include "charset/CharacterBytes.h"

#include <cstdint>

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"

namespace charset {

namespace {

std::string Utf8Of(char16_t ch) {
    std::string out;
    const unsigned c = ch;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; }

} // namespace

std::string CharacterBytes(int codePage, char16_t ch) {
    if (ch == 0 || IsSurrogate(ch)) return {};
    if (codePage == codepage::kCp437) {
        const int byte = codepage::UnicodeToCp437(ch);
        // A page holding a byte an ANSI text acts on would not read back as it was saved.
        if (byte < 0 || codepage::IsTextControl(byte)) return {};
        return std::string(1, static_cast<char>(byte));
    }
    std::string bytes;
    std::size_t lacking = 0;
    if (codePage == codepage::kBig5)
        bytes = codepage::FromUtf8(codePage, Utf8Of(ch), &lacking);
    else
        bytes = gbk::FromUtf16(std::u16string(1, ch)); // the board's code page, as always
    if (lacking != 0 || bytes.empty() || (bytes == "?" && ch != u'?')) return {};
    // One character: a single byte below the leads, or a lead and its trail.
    const bool pair = bytes.size() == 2 &&
                      codepage::OpensTwoByte(codePage, static_cast<std::uint8_t>(bytes[0]));
    const bool single = bytes.size() == 1 &&
                        !codepage::OpensTwoByte(codePage, static_cast<std::uint8_t>(bytes[0]));
    return pair || single ? bytes : std::string();
}

std::vector<std::u16string> CodePageTable(int codePage) {
    std::vector<std::u16string> rows;
    if (codePage != codepage::kCp437) return rows;
    for (int high = 0; high < 16; ++high) {
        std::u16string row;
        for (int low = 0; low < 16; ++low) {
            const int byte = high * 16 + low;
            const char32_t c = byte == 0 || byte == 0xFF ? U' ' : codepage::Cp437ToUnicode(
                                                                    static_cast<std::uint8_t>(byte));
            row += c <= 0xFFFF ? static_cast<char16_t>(c) : u' ';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace charset
