#include "edit/AttrMask.h"

#include <algorithm>

#include "page/AnsiPage.h"

CellAttr MaskedAttr(CellAttr cell, const CellAttr& from, unsigned mask) {
    using namespace attr_mask;
    if (mask & Blink) cell.blink = from.blink;
    if (mask & Bold) cell.bold = from.bold;
    if (mask & Reverse) cell.reverse = from.reverse;
    if (mask & Inverted) cell.inverted = from.inverted;
    if (mask & Underline) cell.underline = from.underline;
    if (mask & Background) cell.background = from.background;
    if (mask & Font) cell.font = from.font;
    if (mask & Foreground) cell.foreground = from.foreground;
    return cell;
}

CellAttr DrawnAttr(const CellAttr& cell, const CellAttr& current, bool ignoreForeground,
                   bool ignoreBackground) {
    using namespace attr_mask;
    unsigned mask = Blink | Underline | Reverse | Font;
    if (!ignoreForeground) mask |= Foreground | Bold;
    if (!ignoreBackground) mask |= Background;
    return MaskedAttr(cell, current, mask);
}

CellRect ApplyAttr(CAnsiPage& page, const CellRect& rect, const CellAttr& attr, unsigned mask) {
    if (!page.HasRows() || rect.IsEmpty()) return {};
    const CellRect r = rect.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (r.IsEmpty()) return {};
    CellRect covered;
    for (int y = r.top; y <= r.bottom; ++y) {
        int left = r.left, right = r.right;
        if (left > 0 && page.IsLeadCell(left - 1, y)) --left;
        if (right < page.Width() - 1 && page.IsLeadCell(right, y)) ++right;
        for (int x = left; x <= right; ++x)
            page.SetAttr(x, y, MaskedAttr(page.Attr(x, y), attr, mask));
        covered = covered.United(CellRect{left, y, right, y});
    }
    return covered;
}
