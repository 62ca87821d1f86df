// The format brush (32005): every cell it passes, and the other half of a
// double-byte character, takes the whole current attribute; bytes stay.
#pragma once

#include "tools/StrokeTool.h"

class CFormatBrushTool : public CStrokeTool {
  protected:
    CellRect StrokeAt(CEditSession& session, int column, int row) override;
};
