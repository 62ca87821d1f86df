#include "input/FontApply.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"

CellRect ApplyFontToRect(CAnsiPage& page, CellRect rect, int font, int caretX, int caretY) {
    if (rect.IsEmpty() || !page.HasRows()) return {};
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, page.Width() - 1);
    rect.bottom = std::min(rect.bottom, page.Height() - 1);
    if (rect.IsEmpty()) return {};
    CUndoLog& log = page.UndoLog();
    log.BeginStep(caretX, caretY);
    log.RecordRect(rect.left, rect.top, rect.right, rect.bottom);
    CellRect changed;
    for (int row = rect.top; row <= rect.bottom; ++row) {
        int left = rect.left;
        int right = rect.right;
        if (left > 0 && page.IsLeadCell(left - 1, row)) --left;
        if (right < page.Width() - 1 && page.IsLeadCell(right, row)) ++right;
        for (int c = left; c <= right; ++c) {
            CellAttr a = page.Attr(c, row);
            a.font = font;
            page.SetAttr(c, row, a);
        }
        changed = changed.United(CellRect::Cells(left, row, right, row));
    }
    return changed;
}
