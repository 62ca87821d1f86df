// The tools that act on every cell the mouse passes while the button is
// held (pen, eraser, format brush): the press begins one undo step, so a
// whole press-drag-release undoes at once, and each move acts on the cell
// under the mouse, clamped into the page. Moves without a press that
// began inside the page do nothing.
#pragma once

#include "session/ITool.h"
#include "edit/Mirror.h"

class CAnsiPage;

class CStrokeTool : public ITool {
  public:
    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;

  protected:
    CStrokeTool() = default;
    // Called once a press, before its first cell.
    virtual void BeginStroke(CEditSession&) {}
    // Acts on one cell inside the page, recording before it changes
    // anything; answers the cells changed.
    virtual CellRect StrokeAt(CEditSession& session, int column, int row) = 0;
    // Mirror drawing: the tools that mirror act at every image of the cell
    // (inside the page); an image of a flipped character may draw its partner.
    virtual bool Mirrors() const { return false; }
    virtual int Span() const { return 1; }
    virtual CellRect StrokeImage(CEditSession& session, const mirror::Image& image) {
        return StrokeAt(session, image.x, image.y);
    }

  private:
    ToolResult At(CEditSession& session, int column, int row);
    bool tracking_ = false; // a press inside the page began a stroke
};
