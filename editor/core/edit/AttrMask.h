// Copying chosen CellAttr fields from one record into cells: the masks of
// the format commands and the colour box, and the rule by which a drawn
// character takes the current attribute.
#pragma once

#include "page/CellAttr.h"
#include "page/CellRect.h"

class CAnsiPage;

namespace attr_mask {
// Bit 0x01 stays unused: stored masks keep these values.
constexpr unsigned Blink = 0x02;
constexpr unsigned Bold = 0x04;
constexpr unsigned Reverse = 0x08;
constexpr unsigned Inverted = 0x10;
constexpr unsigned Underline = 0x20;
constexpr unsigned Background = 0x40;
constexpr unsigned Font = 0x80;
constexpr unsigned Foreground = 0x100;
constexpr unsigned All = 0x1FE;
} // namespace attr_mask

// `cell` with the fields that `mask` selects taken from `from`.
CellAttr MaskedAttr(CellAttr cell, const CellAttr& from, unsigned mask);

// What a typed or drawn character's cell gets: blink, underline, reverse and
// font always, foreground and bold unless ignored, background unless ignored,
// inverted kept.
CellAttr DrawnAttr(const CellAttr& cell, const CellAttr& current, bool ignoreForeground,
                   bool ignoreBackground);

// Every cell of `rect` (clamped into the page, each row widened to whole
// characters at its edges) takes the fields of `attr` that `mask` selects.
// The caller records the cells first. Answers the cells covered.
CellRect ApplyAttr(CAnsiPage& page, const CellRect& rect, const CellAttr& attr, unsigned mask);
