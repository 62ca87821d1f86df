// The code pages a document's bytes can be in: GBK (936, the board's own),
// CP437 (the scene's one-byte art) and Big5 (950, Taiwanese boards). Each
// answers whether a byte opens a two-byte character and converts to and
// from Unicode. GBK goes through the same conversions as always (gbk/Gbk.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace codepage {

constexpr int kGbk = 936, kCp437 = 437, kBig5 = 950;

// 936, 437 and 950; anything else is refused where a code page is chosen.
bool IsKnown(int codePage);

// The name a user reads ("GBK (936)"), for the status bar and the properties.
const char* DisplayName(int codePage);

// 936 and 950 pair a byte of 0x81 or more with the next; 437 never pairs.
inline bool OpensTwoByte(int codePage, std::uint8_t b) {
    return codePage != kCp437 && b >= 0x81;
}

// Length of the character starting at p in `codePage`: 1 or 2.
inline std::size_t CharLength(int codePage, const std::uint8_t* p, std::size_t remaining) {
    return (remaining >= 2 && OpensTwoByte(codePage, p[0])) ? 2 : 1;
}

// The walk of gbk::IsLeadAt and gbk::CharStart in `codePage`: in CP437
// every cell is a character of its own.
bool IsLeadAt(int codePage, const std::uint8_t* row, int width, int column);
int CharStart(int codePage, const std::uint8_t* row, int width, int column);

// Bytes of `codePage` to UTF-8. CP437 gives every byte its glyph's Unicode
// form, the control range 0x01-0x1F and 0x7F as the pictures the VGA font
// draws (☺☻♥…⌂) and 0x00 as a blank, so a text shows on a modern terminal as
// it does on the scene's. Bytes that do not convert become U+FFFD.
std::string ToUtf8(int codePage, std::string_view bytes);

// UTF-8 to `codePage`; characters the code page lacks become "?" and are
// counted in `replaced` (when given). For CP437 the control pictures (☺ 0x01,
// ⌂ 0x7F) map back to their bytes, except those of the bytes an ANSI text
// acts on (IsTextControl: ◘ ○ ◙ ♪ → ← and the bell's •), which only
// `picturesToControls` gives; otherwise they are "?", so a text read from a
// file never gains a control byte it would act on.
std::string FromUtf8(int codePage, std::string_view utf8, std::size_t* replaced = nullptr,
                     bool picturesToControls = false);

// The CP437 bytes the scene's ANSI reading acts on instead of drawing: NUL,
// bell, backspace, tab, line feed, carriage return, end of file and escape.
bool IsTextControl(int b);

// The Unicode character of one CP437 byte, as ToUtf8 uses it.
char32_t Cp437ToUnicode(std::uint8_t b);
// The CP437 byte of a Unicode character, or -1 when CP437 lacks it. The
// control pictures answer their control bytes.
int UnicodeToCp437(char32_t c);

} // namespace codepage
