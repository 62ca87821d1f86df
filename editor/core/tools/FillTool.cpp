#include "tools/FillTool.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/FloodFill.h"
#include "tools/HalfBlock.h"
#include "tools/HalfBlockTool.h"

ToolResult CFillTool::Press(CEditSession& session, int column, int row, unsigned) {
    tracking_ = session.Page().Contains(column, row);
    return {CellRect{}, ToolCursor::Own};
}

ToolResult CFillTool::Drag(CEditSession&, int, int, unsigned) {
    return {CellRect{}, ToolCursor::Own};
}

ToolResult CFillTool::Release(CEditSession& session, int column, int row, unsigned modifiers) {
    if (!tracking_) return {CellRect{}, ToolCursor::Own};
    tracking_ = false;
    CAnsiPage& page = session.Page();
    column = std::clamp(column, 0, page.Width() - 1);
    row = std::clamp(row, 0, page.Height() - 1);
    page.UndoLog().BeginStep(session.CaretX(), session.CaretY());
    if (session.PixelMode() && halfblock::PixelColumns(page) > 0) {
        int px = 0, py = 0;
        PixelOf(session, column, row, modifiers, &px, &py);
        return {halfblock::FillPixels(page, px, py, PaintColour(session, modifiers)),
                ToolCursor::Own};
    }
    const bool foregroundMode = (modifiers & tool_modifier::Ctrl) != 0;
    return {FloodFill(page, column, row, foregroundMode, session.CurrentAttr()), ToolCursor::Own};
}

bool CFillTool::TakesSecondButton(const CEditSession& session) const {
    return session.PixelMode();
}
