// Bit layout of the 16-bit form in which pages store a CellAttr. The reader
// and writer work on it directly: a whole attribute compares, copies and
// changes with one integer operation.
#pragma once

#include <cstdint>

namespace packed {

using Attr = std::uint16_t;

constexpr unsigned kBlink = 1u << 0;
constexpr unsigned kUnderline = 1u << 1;
constexpr unsigned kReverse = 1u << 2;
constexpr unsigned kBold = 1u << 3;
constexpr unsigned kInverted = 1u << 4;
constexpr unsigned kBackgroundShift = 5;
constexpr unsigned kForegroundShift = 8;
constexpr unsigned kFontShift = 11;
constexpr unsigned kBackgroundMask = 7u << kBackgroundShift;
constexpr unsigned kForegroundMask = 7u << kForegroundShift;
constexpr unsigned kFontMask = 7u << kFontShift;

constexpr Attr WithForeground(Attr a, unsigned v) {
    return static_cast<Attr>((a & ~kForegroundMask) | (v << kForegroundShift));
}
constexpr Attr WithBackground(Attr a, unsigned v) {
    return static_cast<Attr>((a & ~kBackgroundMask) | (v << kBackgroundShift));
}
constexpr Attr WithFont(Attr a, unsigned v) {
    return static_cast<Attr>((a & ~kFontMask) | (v << kFontShift));
}
// The default attribute: white on black, font 1, bold as DefaultHighlight says.
constexpr Attr Reset(int defaultHighlight) {
    return static_cast<Attr>((7u << kForegroundShift) | (1u << kFontShift) |
                             (defaultHighlight ? kBold : 0));
}

} // namespace packed
