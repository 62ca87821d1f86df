#include "tools/PenTool.h"

#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "edit/AttrMask.h"

void CPenTool::BeginStroke(CEditSession& session) {
    penChar_ = PenCharacter(session);
}

std::string PenCharacter(CEditSession& session) {
    // Only the box's first character draws: "a中" must not pair 'a' with the
    // lead byte of 中 and leave a lone lead in the row.
    // The box holds GBK; a document of another code page draws its own byte
    // of the same character ("?" where it has none).
    const int codePage = session.Page().CodePage();
    const std::string box = codePage == codepage::kGbk
                                ? session.PenChar()
                                : codepage::FromUtf8(codePage, gbk::ToUtf8(session.PenChar()));
    const auto first = box.empty() ? std::uint8_t(' ') : static_cast<std::uint8_t>(box[0]);
    if (first < 0x80 || codePage == codepage::kCp437)
        return std::string(1, static_cast<char>(first));
    if (first >= 0x81 && box.size() >= 2) return box.substr(0, 2);
    return " ";
}

CellRect CPenTool::StrokeAt(CEditSession& session, int x, int y) {
    return DrawPenCharacter(session, penChar_, x, y);
}

CellRect CPenTool::StrokeImage(CEditSession& session, const mirror::Image& image) {
    const std::string drawn = session.MirrorTables().Mirrored(
        penChar_, session.Page().CodePage(), image.flippedH, image.flippedV);
    return DrawPenCharacter(session, drawn, image.x, image.y);
}

CellRect DrawPenCharacter(CEditSession& session, const std::string& penChar_, int x, int y) {
    CAnsiPage& page = session.Page();
    CUndoLog& log = page.UndoLog();
    auto draw = [&](int column, std::uint8_t byte) {
        const CellAttr a = DrawnAttr(page.Attr(column, y), session.CurrentAttr(),
                                     session.IgnoreForeground(), session.IgnoreBackground());
        page.SetCell(column, y, byte, a);
    };
    const auto first = static_cast<std::uint8_t>(penChar_[0]);
    if (penChar_.size() == 1) {
        // Read before the write: the cell's own byte decides what it pairs with.
        const bool lead = page.IsLeadCell(x, y);
        const bool afterLead = x > 0 && page.IsLeadCell(x - 1, y);
        log.RecordCell(x, y);
        CellRect changed = CellRect::Cell(x, y);
        if (lead && x + 1 < page.Width()) {
            log.RecordCell(x + 1, y);
            page.SetByte(x + 1, y, ' ');
            changed = CellRect{x, y, x + 1, y};
        } else if (afterLead) {
            log.RecordCell(x - 1, y);
            page.SetByte(x - 1, y, ' ');
            changed = CellRect{x - 1, y, x, y};
        }
        draw(x, first);
        return changed;
    }
    if (x + 1 >= page.Width()) return {};
    if (x > 0 && page.IsLeadCell(x - 1, y)) return {};
    if (page.IsLeadCell(x + 1, y)) return {};
    log.RecordCell(x, y);
    draw(x, first);
    log.RecordCell(x + 1, y);
    draw(x + 1, static_cast<std::uint8_t>(penChar_[1]));
    return CellRect{x, y, x + 1, y};
}
