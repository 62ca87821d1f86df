#include "tools/EraserTool.h"

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/PartnerCell.h"

CellRect CEraserTool::StrokeAt(CEditSession& session, int x, int y) {
    CAnsiPage& page = session.Page();
    const int partner = PartnerCell(page, x, y);
    CellRect changed = CellRect::Cell(x, y);
    if (partner >= 0) {
        page.UndoLog().RecordCell(partner, y);
        changed = CellRect::Cells(partner, y, x, y);
    }
    page.UndoLog().RecordCell(x, y);
    if (partner >= 0) page.SetCell(partner, y, ' ', CellAttr{});
    page.SetCell(x, y, ' ', CellAttr{});
    return changed;
}
