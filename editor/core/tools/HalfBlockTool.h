// The half-block pixel tool: the left button paints pixels of half a row in
// the current text colour, the right button in the background colour; a
// drag paints every pixel between two moves, mirrored when mirror drawing
// is on. A whole press-drag-release is one undo step.
#pragma once

#include "session/ITool.h"

class CHalfBlockTool : public ITool {
  public:
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;
    bool TakesSecondButton(const CEditSession&) const override { return true; }

  private:
    CellRect PaintTo(CEditSession& session, int px, int py);
    bool tracking_ = false;
    int colour_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
};

// The pixel a pointer position stands for: (column, row) and whether the
// pointer is in the lower half. Clamped into the page's pixels.
void PixelOf(CEditSession& session, int column, int row, unsigned modifiers, int* px,
             int* py);
// The colour a button paints: the current text colour (0-15) or background (0-7).
int PaintColour(const CEditSession& session, unsigned modifiers);
// Paints one pixel and its mirror images.
CellRect PaintMirrored(CEditSession& session, int px, int py, int colour);
