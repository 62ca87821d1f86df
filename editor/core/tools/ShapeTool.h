// The line, rectangle and filled rectangle tools: the press fixes one end
// (or corner), every move redraws the shape to the pointer so it shows
// while dragging, and the release leaves it as one undo step. They draw the
// pen's character, or half-block pixels (either button) while pixel mode is on.
#pragma once

#include <string>

#include "session/ITool.h"
#include "tools/Shapes.h"

class CShapeTool : public ITool {
  public:
    explicit CShapeTool(shapes::Kind kind) : kind_(kind) {}
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;
    bool TakesSecondButton(const CEditSession& session) const override;

  private:
    // Takes back the shape drawn so far and draws it to (column, row).
    CellRect Redraw(CEditSession& session, int column, int row, unsigned modifiers);
    CellRect Draw(CEditSession& session, int x1, int y1);

    shapes::Kind kind_;
    bool tracking_ = false;
    bool pixels_ = false;
    int colour_ = 0;
    std::string character_;
    int anchorX_ = 0; // cells, or pixels in pixel mode
    int anchorY_ = 0;
    int steps_ = 0; // the undo log's step count after the shape began
};
