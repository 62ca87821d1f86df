#include "tools/HalfBlockTool.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/HalfBlock.h"
#include "edit/Mirror.h"
#include "tools/Shapes.h"

void PixelOf(CEditSession& session, int column, int row, unsigned modifiers, int* px,
             int* py) {
    const CAnsiPage& page = session.Page();
    const int width = halfblock::PixelWidth(page.CodePage());
    *px = std::clamp(column / width, 0, std::max(0, halfblock::PixelColumns(page) - 1));
    *py = std::clamp(row * 2 + ((modifiers & tool_modifier::LowerHalf) ? 1 : 0), 0,
                     halfblock::PixelRows(page) - 1);
}

int PaintColour(const CEditSession& session, unsigned modifiers) {
    const CellAttr& a = session.CurrentAttr();
    return (modifiers & tool_modifier::SecondButton) ? (a.background & 7)
                                                      : (a.foreground & 7) + (a.bold ? 8 : 0);
}

CellRect PaintMirrored(CEditSession& session, int px, int py, int colour) {
    CAnsiPage& page = session.Page();
    CellRect changed;
    for (const mirror::Image& image :
         mirror::Images(px, py, 1, halfblock::PixelColumns(page), halfblock::PixelRows(page),
                        session.MirrorAxes()))
        changed = changed.United(halfblock::Paint(page, image.x, image.y, colour));
    return changed;
}

ToolResult CHalfBlockTool::Press(CEditSession& session, int column, int row, unsigned modifiers) {
    CAnsiPage& page = session.Page();
    tracking_ = page.Contains(column, row) && halfblock::PixelColumns(page) > 0;
    if (!tracking_) return {CellRect{}, Cursor()};
    page.UndoLog().BeginStep(session.CaretX(), session.CaretY());
    colour_ = PaintColour(session, modifiers);
    PixelOf(session, column, row, modifiers, &lastX_, &lastY_);
    return {PaintMirrored(session, lastX_, lastY_, colour_), Cursor()};
}

ToolResult CHalfBlockTool::Drag(CEditSession& session, int column, int row, unsigned modifiers) {
    if (!tracking_) return {CellRect{}, Cursor()};
    int px = 0, py = 0;
    PixelOf(session, column, row, modifiers, &px, &py);
    return {PaintTo(session, px, py), Cursor()};
}

ToolResult CHalfBlockTool::Release(CEditSession&, int, int, unsigned) {
    tracking_ = false;
    return {CellRect{}, Cursor()};
}

CellRect CHalfBlockTool::PaintTo(CEditSession& session, int px, int py) {
    // A fast move skips pixels: join it to the last one so the stroke has no gaps.
    CellRect changed;
    for (const shapes::Point& p : shapes::Line(lastX_, lastY_, px, py))
        changed = changed.United(PaintMirrored(session, p.x, p.y, colour_));
    lastX_ = px;
    lastY_ = py;
    return changed;
}
