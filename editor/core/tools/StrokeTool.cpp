#include "tools/StrokeTool.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"

ToolResult CStrokeTool::Press(CEditSession& session, int column, int row, unsigned) {
    CAnsiPage& page = session.Page();
    tracking_ = page.Contains(column, row);
    if (!tracking_) return {CellRect{}, ToolCursor::Own};
    page.UndoLog().BeginStep(session.CaretX(), session.CaretY());
    BeginStroke(session);
    return At(session, column, row);
}

ToolResult CStrokeTool::Drag(CEditSession& session, int column, int row, unsigned) {
    if (!tracking_) return {CellRect{}, ToolCursor::Own};
    return At(session, column, row);
}

ToolResult CStrokeTool::Release(CEditSession&, int, int, unsigned) {
    tracking_ = false;
    return {CellRect{}, ToolCursor::Own};
}

ToolResult CStrokeTool::At(CEditSession& session, int column, int row) {
    const CAnsiPage& page = session.Page();
    if (!page.HasRows()) return {CellRect{}, ToolCursor::Own};
    column = std::clamp(column, 0, page.Width() - 1);
    row = std::clamp(row, 0, page.Height() - 1);
    if (!Mirrors() || session.MirrorAxes() == mirror::None)
        return {StrokeAt(session, column, row), ToolCursor::Own};
    CellRect changed;
    for (const mirror::Image& image :
         mirror::Images(column, row, Span(), page.Width(), page.Height(), session.MirrorAxes()))
        if (page.Contains(image.x, image.y))
            changed = changed.United(StrokeImage(session, image));
    return {changed, ToolCursor::Own};
}
