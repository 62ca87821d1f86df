#include "tools/PointerTool.h"

#include "session/EditSession.h"

ToolResult CPointerTool::Press(CEditSession& session, int column, int row, unsigned) {
    session.MoveCaretTo(column, row);
    return {};
}

ToolResult CPointerTool::Drag(CEditSession&, int, int, unsigned) {
    return {};
}

ToolResult CPointerTool::Release(CEditSession&, int, int, unsigned) {
    return {};
}
