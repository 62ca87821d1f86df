// GBK (code page 936) helpers: the double-byte walk that decides where
// characters begin, and conversions between CP936 and Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gbk {

// Any byte of 0x81 or more opens a two-byte character when the walk lands on it.
inline bool IsLeadByte(std::uint8_t b) {
    return b >= 0x81;
}

// Length of the character starting at p: 2 for a lead byte with a byte after it, else 1.
inline std::size_t CharLength(const std::uint8_t* p, std::size_t remaining) {
    return (remaining >= 2 && IsLeadByte(p[0])) ? 2 : 1;
}

// True when the walk from column 0 of `row` reaches `column` and the byte
// there is a lead byte. A lone lead byte in the last column counts too: the
// walk treats it as a character of its own.
bool IsLeadAt(const std::uint8_t* row, int width, int column);

// Start column of the character covering `column` (the column itself, or the
// column before it when it is a trail half).
int CharStart(const std::uint8_t* row, int width, int column);

// Conversions go through iconv "CP936", so 0x80 is the euro sign and A8 80
// is the full block. Bytes that do not convert become '?' (to CP936) or
// U+FFFD (from CP936); nothing is ever dropped silently.
std::u16string ToUtf16(std::string_view cp936);
std::string FromUtf16(std::u16string_view utf16);
std::string ToUtf8(std::string_view cp936);
// `replaced` (when given) counts the characters that became '?'.
std::string FromUtf8(std::string_view utf8, std::size_t* replaced = nullptr);

} // namespace gbk
