// One tool of the canvas (pointer, pen, eraser, fill, ...): it gets presses,
// drags, releases and keys on cells and answers the cells it changed and
// the cursor to show. Each tool is one class, registered under its command id.
#pragma once

#include "command/ToolCursor.h"
#include "page/CellRect.h"

class CEditSession;

namespace tool_modifier {
constexpr unsigned Shift = 1u << 0;
constexpr unsigned Ctrl = 1u << 1;
constexpr unsigned Alt = 1u << 2;
// The pointer is in the lower half of its cell (half-block pixels).
constexpr unsigned LowerHalf = 1u << 3;
// The right button, for the tools that take it (SecondButton below).
constexpr unsigned SecondButton = 1u << 4;
} // namespace tool_modifier

struct ToolResult {
    CellRect damaged;
    ToolCursor cursor = ToolCursor::Arrow;
};

class ITool {
  public:
    virtual ~ITool() = default;
    virtual ToolResult Press(CEditSession& session, int column, int row, unsigned modifiers) = 0;
    virtual ToolResult Drag(CEditSession& session, int column, int row, unsigned modifiers) = 0;
    virtual ToolResult Release(CEditSession& session, int column, int row, unsigned modifiers) = 0;
    // The cursor over the page while the tool is current and no button is
    // held; Own is the one its command row names.
    virtual ToolCursor Cursor() const { return ToolCursor::Own; }
    // A key while the tool is current; false leaves it to typing.
    virtual bool Key(CEditSession&, int /*virtualKey*/, unsigned /*modifiers*/) { return false; }
    // Another tool becomes current: finish what is pending (drop a floating
    // block). Answers the cells that changed.
    virtual CellRect Leave(CEditSession&) { return {}; }
    // True when the right button draws too (the background colour) rather
    // than giving way to the pointer.
    virtual bool TakesSecondButton(const CEditSession&) const { return false; }
};
