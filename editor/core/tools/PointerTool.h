// The pointer: a click puts the caret on a cell, Ctrl-click selects the
// character, Shift-click selects from the caret; a drag marks a rectangle
// (its cells carry `inverted` until the button comes up) that becomes the
// selection. A press inside the selection lifts it as a floating block that
// follows the pointer and is dropped by a click outside it or a tool change;
// with Ctrl held at the press the source stays (a copy). The lift, the
// erased source and the drop are one undo step.
#pragma once

#include <functional>

#include "clipboard/ClipBlock.h"
#include "session/ITool.h"

class CAnsiPage;

class CPointerTool : public ITool {
  public:
    struct Floating {
        CClipBlock block;
        int x = 0, y = 0;         // the block's top-left cell now
        int grabX = 0, grabY = 0; // the grabbed cell, relative to the top-left
        CellRect Cells() const {
            return CellRect{x, y, x + block.widthMinus1, y + block.heightMinus1};
        }
    };

    ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) override;
    ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) override;
    CellRect Leave(CEditSession& session) override;

    // The floating block, or null when none is being moved.
    const Floating* FloatingBlock() const { return floating_ ? &floatingState_ : nullptr; }
    // The rectangle being marked by a drag (empty when no drag is on).
    CellRect Marked() const { return dragging_ ? marked_ : CellRect{}; }
    bool Dragging() const { return dragging_; }
    // Drops the floating block where it is; the cells written, or empty.
    CellRect Drop(CEditSession& session);

    // Told just before a selection is lifted, while the page still shows it
    // (the view takes its picture of the block then).
    void SetLiftObserver(std::function<void(const CellRect&)> observer) {
        onLift_ = std::move(observer);
    }

  private:
    ToolResult Lift(CEditSession& session, const CellRect& selection, int column, int row,
                    bool copy);
    // Sets or clears `inverted` over a rectangle and the outer halves of the
    // characters its edges cut; answers the cells touched.
    static CellRect Mark(CAnsiPage& page, const CellRect& rect, bool on);

    bool tracking_ = false;
    bool dragging_ = false;
    int anchorX_ = 0, anchorY_ = 0;
    int lastX_ = 0, lastY_ = 0;
    CellRect marked_;
    bool floating_ = false;
    Floating floatingState_;
    std::function<void(const CellRect&)> onLift_;
};
