// The pen (32001): draws the first character of the session's pen text (the
// toolbox's pen character box, read at the press) with the current attribute on every
// cell it passes. A one-byte character blanks the other half of a
// double-byte character it lands on; a double-byte character needs two
// whole cells and is skipped where it would split another one.
#pragma once

#include <string>

#include "tools/StrokeTool.h"

class CPenTool : public CStrokeTool {
  public:
    CPenTool() : CStrokeTool(ToolCursor::Pen) {}

  protected:
    void BeginStroke(CEditSession& session) override;
    CellRect StrokeAt(CEditSession& session, int column, int row) override;

  private:
    std::string penChar_ = " ";
};
