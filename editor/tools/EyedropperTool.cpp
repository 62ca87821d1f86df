#include "tools/EyedropperTool.h"

#include "page/AnsiPage.h"
#include "session/EditSession.h"

ToolResult CEyedropperTool::Press(CEditSession& session, int column, int row, unsigned) {
    if (session.Page().Contains(column, row))
        session.SetCurrentAttr(session.Page().Attr(column, row));
    return {CellRect{}, ToolCursor::Eyedropper};
}
