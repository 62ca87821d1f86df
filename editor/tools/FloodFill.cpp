#include "tools/FloodFill.h"

#include <utility>
#include <vector>

#include "page/AnsiPage.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"

namespace {

// A cell's value for the fill, or -1 for a cell that never belongs. Read
// from the packed form: the walk asks this several times a cell.
int ValueOf(const CAnsiPage& page, int x, int y, bool foregroundMode) {
    const packed::Attr p = page.AttrRow(y)[x];
    if (!foregroundMode) return (p & packed::kBackgroundMask) >> packed::kBackgroundShift;
    if (page.Byte(x, y) == ' ') return -1;
    return static_cast<int>((p & packed::kForegroundMask) >> packed::kForegroundShift) +
           ((p & packed::kBold) ? 8 : 0);
}

int ValueOf(const CellAttr& a, bool foregroundMode) {
    return foregroundMode ? a.foreground + 8 * (a.bold ? 1 : 0) : a.background;
}

} // namespace

CellRect FloodFill(CAnsiPage& page, int column, int row, bool foregroundMode,
                   const CellAttr& attr) {
    if (!page.Contains(column, row)) return {};
    const int b = ValueOf(page, column, row, foregroundMode);
    const int v = ValueOf(attr, foregroundMode);
    if (b < 0 || b == v) return {};

    auto matches = [&](int x, int y) { return ValueOf(page, x, y, foregroundMode) == b; };
    // A changed cell has value v != b, so it never matches again: no visited set.
    auto fill = [&](int x, int y) {
        page.UndoLog().RecordCell(x, y);
        packed::Attr& p = page.AttrRow(y)[x];
        if (foregroundMode) {
            p = packed::WithForeground(p, static_cast<unsigned>(v % 8));
            p = static_cast<packed::Attr>(v >= 8 ? (p | packed::kBold) : (p & ~packed::kBold));
        } else {
            p = packed::WithBackground(p, static_cast<unsigned>(v));
        }
    };

    CellRect changed;
    std::vector<std::pair<int, int>> pending{{column, row}};
    while (!pending.empty()) {
        const auto [x, start] = pending.back();
        pending.pop_back();
        if (!matches(x, start)) continue;
        int top = start;
        while (top > 0 && matches(x, top - 1))
            --top;
        int y = top;
        // Only the first cell of a run of neighbours is queued: the run is
        // walked from there when it comes up.
        bool leftOpen = false, rightOpen = false;
        for (; y < page.Height() && matches(x, y); ++y) {
            fill(x, y);
            const bool left = x > 0 && matches(x - 1, y);
            if (left && !leftOpen) pending.emplace_back(x - 1, y);
            leftOpen = left;
            const bool right = x + 1 < page.Width() && matches(x + 1, y);
            if (right && !rightOpen) pending.emplace_back(x + 1, y);
            rightOpen = right;
        }
        changed = changed.United(CellRect{x, top, x, y - 1});
    }
    return changed;
}
