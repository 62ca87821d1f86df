// The eyedropper (32004): a press takes the cell's whole attribute as the
// current one; the colour box hears of it through the session.
#pragma once

#include "session/ITool.h"

class CEyedropperTool : public ITool {
  public:
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession&, int, int, unsigned) override {
        return {CellRect{}, ToolCursor::Own};
    }
    // In pixel mode the right button takes the background colour.
    bool TakesSecondButton(const CEditSession& session) const override;
    ToolResult Release(CEditSession&, int, int, unsigned) override {
        return {CellRect{}, ToolCursor::Own};
    }
};
