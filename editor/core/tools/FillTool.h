// The fill bucket (32003): fills at the cell where the button goes up, in
// foreground mode when Ctrl is held at that moment; one undo step.
#pragma once

#include "session/ITool.h"

class CFillTool : public ITool {
  public:
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;
    // In pixel mode the right button fills with the background colour.
    bool TakesSecondButton(const CEditSession& session) const override;

  private:
    bool tracking_ = false;
};
