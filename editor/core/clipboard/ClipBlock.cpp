#include "clipboard/ClipBlock.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

CClipBlock CClipBlock::Collect(const CAnsiPage& page, const CellRect& rect) {
    CClipBlock block;
    const CellRect r = rect.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (r.IsEmpty()) return block;
    block.widthMinus1 = r.right - r.left;
    block.heightMinus1 = r.bottom - r.top;
    block.attrs.reserve(static_cast<std::size_t>(r.Width()) * r.Height());
    block.bytes.reserve(block.attrs.capacity());
    for (int row = r.top; row <= r.bottom; ++row) {
        const bool leftCut = r.left > 0 && page.IsLeadCell(r.left - 1, row);
        const bool rightCut = page.IsLeadCell(r.right, row);
        for (int column = r.left; column <= r.right; ++column) {
            std::uint8_t b = page.Byte(column, row);
            if (r.left == r.right) {
                if (b > 0x80) b = ' ';
            } else if ((column == r.left && leftCut) || (column == r.right && rightCut)) {
                b = ' ';
            }
            block.attrs.push_back(page.Attr(column, row));
            block.bytes.push_back(b);
        }
    }
    return block;
}

CellRect CClipBlock::Place(CAnsiPage& page, int x, int y) const {
    if (IsEmpty() || !page.HasRows()) return {};
    const CellRect covered = CellRect{x, y, x + widthMinus1, y + heightMinus1}.Intersected(
        CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (covered.IsEmpty()) return {};
    page.UndoLog().RecordRect(covered.left, covered.top, covered.right, covered.bottom);
    const int last = page.Width() - 1;
    for (int row = covered.top; row <= covered.bottom; ++row) {
        for (int column = covered.left; column <= covered.right; ++column) {
            const std::size_t i =
                static_cast<std::size_t>(row - y) * Width() + static_cast<std::size_t>(column - x);
            const std::uint8_t b = bytes[i];
            // A lead byte in the last column would have its trail off the page.
            if (b >= 0x81 && column == last &&
                !(page.Width() > 1 && page.IsLeadCell(column - 1, row)))
                continue;
            page.SetCell(column, row, b, attrs[i].Clamped());
        }
    }
    // Writing can change where characters begin up to the row's end.
    return CellRect{covered.left, covered.top, last, covered.bottom};
}

CellRect EraseCells(CAnsiPage& page, const CellRect& rect, int defaultHighlight) {
    const CellRect r = rect.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (r.IsEmpty()) return {};
    page.UndoLog().RecordRect(r.left, r.top, r.right, r.bottom);
    const packed::Attr blank = packed::Reset(defaultHighlight);
    CellRect touched = r;
    for (int row = r.top; row <= r.bottom; ++row) {
        int from = r.left, to = r.right;
        if (from > 0 && page.IsLeadCell(from - 1, row)) --from;
        if (to < page.Width() - 1 && page.IsLeadCell(to, row)) ++to;
        const std::size_t n = static_cast<std::size_t>(to - from + 1);
        std::fill_n(page.TextRow(row) + from, n, std::uint8_t(' '));
        std::fill_n(page.AttrRow(row) + from, n, blank);
        touched = touched.United(CellRect{from, row, to, row});
    }
    return touched;
}
