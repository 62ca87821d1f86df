#include "tools/PointerTool.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"

namespace {

void ClampInto(const CAnsiPage& page, int& column, int& row) {
    column = std::clamp(column, 0, page.Width() - 1);
    row = std::clamp(row, 0, page.Height() - 1);
}

// One character as a rectangle: a lead cell takes its trail, a trail its lead.
CellRect CharacterAt(const CAnsiPage& page, int column, int row) {
    if (page.IsLeadCell(column, row) && column + 1 < page.Width())
        return CellRect{column, row, column + 1, row};
    if (column > 0 && page.IsLeadCell(column - 1, row))
        return CellRect{column - 1, row, column, row};
    return CellRect::Cell(column, row);
}

} // namespace

CellRect CPointerTool::Mark(CAnsiPage& page, const CellRect& rect, bool on) {
    const CellRect r = rect.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (r.IsEmpty()) return {};
    CellRect touched;
    for (int row = r.top; row <= r.bottom; ++row) {
        int from = r.left, to = r.right;
        if (from > 0 && page.IsLeadCell(from - 1, row)) --from;
        if (to + 1 < page.Width() && page.IsLeadCell(to, row)) ++to;
        for (int column = from; column <= to; ++column) {
            CellAttr a = page.Attr(column, row);
            a.inverted = on ? 1 : 0;
            page.SetAttr(column, row, a);
        }
        touched = touched.United(CellRect{from, row, to, row});
    }
    return touched;
}

ToolResult CPointerTool::Press(CEditSession& session, int column, int row, unsigned modifiers) {
    CAnsiPage& page = session.Page();
    if (!page.Contains(column, row)) return {};
    tracking_ = true;
    dragging_ = false;
    anchorX_ = lastX_ = column;
    anchorY_ = lastY_ = row;

    if (session.HasSelection()) {
        const CellRect selection = session.Selection();
        const bool lift = selection.Contains(column, row);
        // The picture of the block is taken while its frame still shows.
        if (lift && onLift_) onLift_(selection);
        session.ClearSelection();
        if (lift) return Lift(session, selection, column, row, modifiers & tool_modifier::Ctrl);
        return {};
    }
    if (floating_) {
        if (!floatingState_.Cells().Contains(column, row)) {
            tracking_ = false;
            return ToolResult{Drop(session), ToolCursor::Arrow};
        }
        floatingState_.grabX = column - floatingState_.x;
        floatingState_.grabY = row - floatingState_.y;
        return ToolResult{{}, ToolCursor::Move};
    }
    return {};
}

ToolResult CPointerTool::Lift(CEditSession& session, const CellRect& selection, int column, int row,
                              bool copy) {
    CAnsiPage& page = session.Page();
    floating_ = true;
    floatingState_.block = CClipBlock::Collect(page, selection);
    floatingState_.x = selection.left;
    floatingState_.y = selection.top;
    floatingState_.grabX = column - selection.left;
    floatingState_.grabY = row - selection.top;
    page.UndoLog().BeginStep(session.CaretX(), session.CaretY());
    CellRect damaged;
    if (!copy) damaged = EraseCells(page, selection, session.Document().DefaultHighlight());
    return ToolResult{damaged, ToolCursor::Move};
}

ToolResult CPointerTool::Drag(CEditSession& session, int column, int row, unsigned) {
    CAnsiPage& page = session.Page();
    if (!tracking_) return {};
    ClampInto(page, column, row);
    if (floating_) {
        floatingState_.x = column - floatingState_.grabX;
        floatingState_.y = row - floatingState_.grabY;
        return ToolResult{{}, ToolCursor::Move};
    }
    if (column == lastX_ && row == lastY_) return {};
    dragging_ = true;
    CellRect damaged = Mark(page, CellRect::Cells(anchorX_, anchorY_, lastX_, lastY_), false);
    marked_ = CellRect::Cells(anchorX_, anchorY_, column, row);
    damaged = damaged.United(Mark(page, marked_, true));
    lastX_ = column;
    lastY_ = row;
    return ToolResult{damaged, ToolCursor::Arrow};
}

ToolResult CPointerTool::Release(CEditSession& session, int column, int row, unsigned modifiers) {
    CAnsiPage& page = session.Page();
    if (!tracking_) return {};
    tracking_ = false;
    if (floating_) return ToolResult{{}, ToolCursor::Move};
    ClampInto(page, column, row);

    if (dragging_) {
        dragging_ = false;
        const CellRect damaged = Mark(page, marked_, false);
        session.SetSelection(marked_);
        return ToolResult{damaged, ToolCursor::Arrow};
    }
    if (column != anchorX_ || row != anchorY_) return {};
    if (modifiers & tool_modifier::Ctrl) {
        session.SetSelection(CharacterAt(page, column, row));
    } else if (modifiers & tool_modifier::Shift) {
        CellRect r = CellRect::Cells(session.CaretX(), session.CaretY(), column, row);
        if (session.CaretX() == column && session.CaretY() == row && page.IsLeadCell(column, row) &&
            column + 1 < page.Width())
            r.right = column + 1;
        session.SetSelection(r);
    } else {
        session.MoveCaretTo(column, row);
    }
    return {};
}

CellRect CPointerTool::Drop(CEditSession& session) {
    if (!floating_) return {};
    floating_ = false;
    CAnsiPage& page = session.Page();
    const CellRect placed = floatingState_.block.Place(page, floatingState_.x, floatingState_.y);
    floatingState_ = Floating{};
    return placed;
}

CellRect CPointerTool::Leave(CEditSession& session) {
    tracking_ = false;
    CellRect damaged;
    if (dragging_) {
        dragging_ = false;
        damaged = Mark(session.Page(), marked_, false);
    }
    return damaged.United(Drop(session));
}
