// Half-block pixels: each cell row holds two square pixels one above the
// other, drawn as a lower half block whose text colour is the lower pixel
// and whose background is the upper one. The block is a two-cell character
// in the double-byte code pages (GBK A8 7B, Big5 A2 65), so a pixel there is
// two cells wide; CP437 has the one-cell blocks ▀ ▄ █.
#pragma once

#include <cstdint>

#include "page/CellAttr.h"
#include "page/CellRect.h"

class CAnsiPage;

namespace halfblock {

// Palette indexes 0-15 of a cell's two halves.
struct Halves {
    int upper = 0;
    int lower = 0;
    bool operator==(const Halves& o) const { return upper == o.upper && lower == o.lower; }
};

// What a pixel cell holds: one or two bytes and the attribute.
struct Glyph {
    std::uint8_t lead = ' ';
    std::uint8_t trail = 0; // 0: a one-cell character
    CellAttr attr;
};

// Cells a pixel covers across: 1 in CP437, 2 in the double-byte pages.
int PixelWidth(int codePage);
// Pixel columns and rows of a page.
int PixelColumns(const CAnsiPage& page);
int PixelRows(const CAnsiPage& page);

// The colours a cell shows in its halves. A blank (or any character that is
// not a block) shows its background in both; a block its text colour where
// it covers and its background elsewhere.
Halves Read(const CAnsiPage& page, int column, int row);

// The character and attribute that show `halves`, starting from `base` (its
// font and bold kept where they do not decide a colour; blink, underline,
// reverse and inverse cleared, as they would change the colours). Two equal
// dark halves are a blank; a bright colour that can only be a text colour
// takes the block that puts it in front; in the double-byte pages, which
// have no upper block, a bright upper half above a different lower one
// shows its dark counterpart.
Glyph Compose(int codePage, Halves halves, const CellAttr& base);

// Paints pixel (px, py) with palette index `colour`, recording the cells in
// the page's undo log first; answers the cells changed (empty outside the
// page or when nothing changes). A pixel that lands on half of another
// double-byte character blanks its other half, as the pen does.
CellRect Paint(CAnsiPage& page, int px, int py, int colour);

// The colour of pixel (px, py); -1 outside the page.
int ColourAt(const CAnsiPage& page, int px, int py);

// Paints every pixel of the colour at (px, py) that joins it across an edge
// (not a corner) with `colour`; answers the cells changed.
CellRect FillPixels(CAnsiPage& page, int px, int py, int colour);

} // namespace halfblock
