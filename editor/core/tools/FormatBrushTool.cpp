#include "tools/FormatBrushTool.h"

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/PartnerCell.h"

CellRect CFormatBrushTool::StrokeAt(CEditSession& session, int x, int y) {
    CAnsiPage& page = session.Page();
    const int partner = PartnerCell(page, x, y);
    CellRect changed = CellRect::Cell(x, y);
    if (partner >= 0) {
        page.UndoLog().RecordCell(partner, y);
        page.SetAttr(partner, y, session.CurrentAttr());
        changed = CellRect::Cells(partner, y, x, y);
    }
    page.UndoLog().RecordCell(x, y);
    page.SetAttr(x, y, session.CurrentAttr());
    return changed;
}
