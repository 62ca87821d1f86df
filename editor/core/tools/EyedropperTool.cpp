#include "tools/EyedropperTool.h"

#include "page/AnsiPage.h"
#include "session/EditSession.h"
#include "tools/HalfBlock.h"
#include "tools/HalfBlockTool.h"

ToolResult CEyedropperTool::Press(CEditSession& session, int column, int row,
                                  unsigned modifiers) {
    const CAnsiPage& page = session.Page();
    if (session.PixelMode() && page.Contains(column, row) && halfblock::PixelColumns(page) > 0) {
        // A pixel's colour becomes the colour its button paints.
        int px = 0, py = 0;
        PixelOf(session, column, row, modifiers, &px, &py);
        const int colour = halfblock::ColourAt(page, px, py);
        CellAttr a = session.CurrentAttr();
        if (modifiers & tool_modifier::SecondButton) {
            a.background = colour & 7;
        } else {
            a.foreground = colour & 7;
            a.bold = colour >= 8 ? 1 : 0;
        }
        session.SetCurrentAttr(a);
        return {CellRect{}, ToolCursor::Own};
    }
    if (session.Page().Contains(column, row))
        session.SetCurrentAttr(session.Page().Attr(column, row));
    return {CellRect{}, ToolCursor::Own};
}

bool CEyedropperTool::TakesSecondButton(const CEditSession& session) const {
    return session.PixelMode();
}
