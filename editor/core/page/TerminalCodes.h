// What a terminal is sent for a cell's look: the attribute as written, and
// the SGR and font sequences that change the terminal from one look to the
// next. The ANSI writer and the delay animation both write through these.
#pragma once

#include <cstddef>
#include <string>

#include "page/PackedAttr.h"

namespace terminal {

// The look written for a cell: the display-only inversion dropped and, with
// `convertReverse`, a reversed cell as a plain one with its colours
// exchanged and no bold.
// Inline: the writer asks it for every cell.
inline packed::Attr WrittenAttr(packed::Attr a, bool convertReverse) {
    using namespace packed;
    a = static_cast<Attr>(a & ~kInverted);
    if (!convertReverse || !(a & kReverse)) return a;
    const unsigned fg = (a & kForegroundMask) >> kForegroundShift;
    const unsigned bg = (a & kBackgroundMask) >> kBackgroundShift;
    a = static_cast<Attr>(a & ~(kReverse | kBold));
    return WithBackground(WithForeground(a, bg), fg);
}

// The longest change AppendChange writes: "ESC ESC [0;1;4;5;7;3n;4nm" and a font code.
constexpr std::size_t kMaxChangeBytes = 32;

// Writes into `out` (room for kMaxChangeBytes) the double-ESC codes that move
// a terminal showing `prev` to `cur`, and returns their length. Switching a
// flag off, or `forceReset`, starts over from "0;"; a reset also brings the
// font back to 1, so after one the font is stated again unless it is 1.
std::size_t WriteChange(char* out, packed::Attr prev, packed::Attr cur, bool forceReset);

// WriteChange appended to a string.
void AppendChange(std::string& out, packed::Attr prev, packed::Attr cur, bool forceReset);

} // namespace terminal
