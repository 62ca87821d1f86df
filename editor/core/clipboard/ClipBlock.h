// A rectangular block of cells lifted off a page: what copy, cut, the block
// move and the private clipboard format carry. Cells are row-major.
#pragma once

#include <cstdint>
#include <vector>

#include "page/CellAttr.h"
#include "page/CellRect.h"

class CAnsiPage;

struct CClipBlock {
    int widthMinus1 = -1; // -1: the block is empty
    int heightMinus1 = -1;
    std::vector<CellAttr> attrs;
    std::vector<std::uint8_t> bytes;

    bool IsEmpty() const { return widthMinus1 < 0 || heightMinus1 < 0; }
    int Width() const { return widthMinus1 + 1; }
    int Height() const { return heightMinus1 + 1; }
    void Clear() { *this = CClipBlock{}; }

    // The cells of `rect` (clamped to the page). A double-byte character cut by
    // an edge leaves a space for its half inside; a one-column block keeps no
    // double-byte halves at all.
    static CClipBlock Collect(const CAnsiPage& page, const CellRect& rect);

    // Writes the block with its top-left cell at (x, y), clipped to the page,
    // recording the covered cells in the current undo step first. A lead byte
    // never lands in the page's last column unless it completes the character
    // begun before it. Answers the covered cells.
    CellRect Place(CAnsiPage& page, int x, int y) const;
};

// Blanks `rect` (space, default attribute) and the outer halves of the
// double-byte characters that its left and right edges cut, recording every
// blanked cell first. Answers the cells blanked.
CellRect EraseCells(CAnsiPage& page, const CellRect& rect, int defaultHighlight);
