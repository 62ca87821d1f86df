// The eraser (32002): blanks every cell it passes (a space with the default
// attribute), both halves of a double-byte character at once.
#pragma once

#include "tools/StrokeTool.h"

class CEraserTool : public CStrokeTool {
  protected:
    CellRect StrokeAt(CEditSession& session, int column, int row) override;
    bool Mirrors() const override { return true; }
};
