#include "tools/ShapeTool.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/HalfBlock.h"
#include "tools/HalfBlockTool.h"
#include "tools/PenTool.h"

bool CShapeTool::TakesSecondButton(const CEditSession& session) const {
    return session.PixelMode();
}

ToolResult CShapeTool::Press(CEditSession& session, int column, int row, unsigned modifiers) {
    CAnsiPage& page = session.Page();
    tracking_ = page.Contains(column, row);
    if (!tracking_) return {CellRect{}, Cursor()};
    pixels_ = session.PixelMode() && halfblock::PixelColumns(page) > 0;
    if (pixels_) {
        colour_ = PaintColour(session, modifiers);
        PixelOf(session, column, row, modifiers, &anchorX_, &anchorY_);
    } else {
        character_ = PenCharacter(session);
        anchorX_ = column;
        anchorY_ = row;
    }
    page.UndoLog().BeginStep(session.CaretX(), session.CaretY());
    steps_ = 0;
    const CellRect drawn = Redraw(session, column, row, modifiers);
    return {drawn, Cursor()};
}

ToolResult CShapeTool::Drag(CEditSession& session, int column, int row, unsigned modifiers) {
    if (!tracking_) return {CellRect{}, Cursor()};
    return {Redraw(session, column, row, modifiers), Cursor()};
}

ToolResult CShapeTool::Release(CEditSession& session, int column, int row, unsigned modifiers) {
    if (!tracking_) return {CellRect{}, Cursor()};
    const CellRect drawn = Redraw(session, column, row, modifiers);
    tracking_ = false;
    return {drawn, Cursor()};
}

CellRect CShapeTool::Redraw(CEditSession& session, int column, int row, unsigned modifiers) {
    CAnsiPage& page = session.Page();
    CUndoLog& log = page.UndoLog();
    CellRect changed;
    // The shape so far is the log's newest step: undoing it puts back the
    // page as it was at the press, and the new step replaces it.
    if (steps_ > 0 && log.CanUndo() && log.Current() == steps_ - 1 &&
        !log.CurrentStep()->IsEmpty()) {
        changed = log.Undo();
        log.BeginStep(session.CaretX(), session.CaretY());
    }
    column = std::clamp(column, 0, page.Width() - 1);
    row = std::clamp(row, 0, page.Height() - 1);
    int x1 = column, y1 = row;
    if (pixels_) PixelOf(session, column, row, modifiers, &x1, &y1);
    changed = changed.United(Draw(session, x1, y1));
    steps_ = log.Current() + 1;
    return changed;
}

CellRect CShapeTool::Draw(CEditSession& session, int x1, int y1) {
    CAnsiPage& page = session.Page();
    CellRect changed;
    if (pixels_) {
        for (const shapes::Point& p : shapes::Of(kind_, anchorX_, anchorY_, x1, y1))
            changed = changed.United(halfblock::Paint(page, p.x, p.y, colour_));
        return changed;
    }
    // A two-cell character steps two columns, so its copies never overlap.
    const int span = static_cast<int>(character_.size());
    for (const shapes::Point& p : shapes::Of(kind_, 0, anchorY_, (x1 - anchorX_) / span, y1)) {
        const int x = anchorX_ + p.x * span;
        if (page.Contains(x, p.y))
            changed = changed.United(DrawPenCharacter(session, character_, x, p.y));
    }
    return changed;
}
