// The pointer: a press puts the caret on the cell. Dragging a selection
// comes with the selection tools; until then a drag changes nothing.
#pragma once

#include "tools/ITool.h"

class CPointerTool : public ITool {
  public:
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;
};
