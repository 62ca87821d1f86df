#include "session/SelectionCommands.h"

#include <algorithm>

#include "clipboard/PrivateFormat.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/AnsiWriter.h"
#include "page/PackedAttr.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"

CSelectionCommands::CSelectionCommands(CEditSession& session, IClipboard& clipboard,
                                       std::function<AnsiOutputOptions()> output)
    : session_(session), clipboard_(clipboard), output_(std::move(output)) {}

CellRect CSelectionCommands::CopyRect() const {
    if (session_.HasSelection()) return session_.Selection();
    const CAnsiPage& page = session_.Page();
    const int x = session_.CaretX(), y = session_.CaretY();
    CellRect r = CellRect::Cell(x, y);
    if (page.IsLeadCell(x, y) && x + 1 < page.Width()) r.right = x + 1;
    return r;
}

bool CSelectionCommands::CopyRectToClipboard(const CellRect& rect) {
    if (!session_.HasPage()) return false;
    const CAnsiPage& page = session_.Page();
    clipBuffer_ = CClipBlock::Collect(page, rect);
    if (clipBuffer_.IsEmpty()) return false;
    const AnsiOutputOptions options = output_ ? output_() : AnsiOutputOptions{};
    const std::string text =
        WriteAnsi(page, rect.left, rect.top, rect.right, rect.bottom, false, options);
    return clipboard_.PutCopy(clipformat::EncodePrivate(clipBuffer_), text);
}

bool CSelectionCommands::Copy() {
    return CopyRectToClipboard(CopyRect());
}

void CSelectionCommands::Cut() {
    if (!session_.HasPage()) return;
    CAnsiPage& page = session_.Page();
    const CellRect rect = CopyRect();
    // A cut that could not reach the clipboard must not lose the cells.
    bool copied = false;
    CellRect damaged = session_.Guarded([&] {
        page.UndoLog().BeginStep(session_.CaretX(), session_.CaretY());
        copied = CopyRectToClipboard(rect);
        return copied ? EraseCells(page, rect, session_.Document().DefaultHighlight()) : CellRect{};
    });
    if (!copied) return;
    if (damaged.top > 0) damaged.top -= 1;
    session_.ClearSelection();
    session_.Damage(damaged);
}

void CSelectionCommands::Paste() {
    if (!session_.HasPage()) return;
    if (const auto raw = clipboard_.PrivateBlock()) {
        if (auto block = clipformat::DecodePrivate(*raw)) {
            clipBuffer_ = std::move(*block);
            CAnsiPage& page = session_.Page();
            const int x = session_.CaretX(), y = session_.CaretY();
            const CellRect placed = session_.Guarded([&] {
                page.UndoLog().BeginStep(x, y);
                return clipBuffer_.Place(page, x, y);
            });
            const int caretX = std::min(page.Width() - 1, x + clipBuffer_.widthMinus1 + 1);
            const int caretY = std::min(page.Height() - 1, y + clipBuffer_.heightMinus1);
            clipBuffer_.Clear();
            session_.Damage(placed);
            session_.SetCaretPosition(caretX, caretY);
            session_.UpdateCaret();
            return;
        }
        // A block of the wrong size is refused; plain text, if offered, still pastes.
    }
    if (const auto text = clipboard_.PlainText()) PasteText(*text, kPasteAll);
}

void CSelectionCommands::PasteSpecial(int pasteMode) {
    if (!session_.HasPage()) return;
    if (const auto text = clipboard_.PlainText()) PasteText(*text, pasteMode);
}

void CSelectionCommands::PasteText(const std::string& text, int pasteMode) {
    CAnsiPage& page = session_.Page();
    const int x = session_.CaretX(), y = session_.CaretY();
    const AnsiCaret end = session_.Guarded([&] {
        page.UndoLog().BeginStep(x, y);
        return ReadAnsi(page, x, y, text, true, pasteMode, session_.Document().DefaultHighlight());
    });
    session_.Damage(CellRect{0, y, page.Width() - 1, std::clamp(end.row, y, page.Height() - 1)});
    session_.SetCaretPosition(end.column, end.row);
    session_.UpdateCaret();
}

void CSelectionCommands::Delete() {
    if (!session_.HasPage()) return;
    CAnsiPage& page = session_.Page();
    const int highlight = session_.Document().DefaultHighlight();
    const bool selected = session_.HasSelection();
    const CellRect rect = selected ? session_.Selection() : CopyRect();
    CellRect damaged = session_.Guarded([&] {
        page.UndoLog().BeginStep(session_.CaretX(), session_.CaretY());
        return EraseCells(page, rect, highlight);
    });
    if (selected) {
        if (damaged.top > 0) damaged.top -= 1;
        session_.ClearSelection();
    }
    session_.Damage(damaged);
}

void CSelectionCommands::SelectAll() {
    if (!session_.HasPage()) return;
    const CAnsiPage& page = session_.Page();
    session_.SetSelection(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
}

void CSelectionCommands::ClearScreen() {
    if (!session_.HasPage()) return;
    CAnsiPage& page = session_.Page();
    const packed::Attr blank = packed::Reset(session_.Document().DefaultHighlight());
    session_.Guarded([&] {
        page.UndoLog().BeginStep(session_.CaretX(), session_.CaretY());
        page.UndoLog().RecordCells(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
        for (int row = 0; row < page.Height(); ++row) {
            std::fill_n(page.TextRow(row), page.Width(), std::uint8_t(' '));
            std::fill_n(page.AttrRow(row), page.Width(), blank);
        }
    });
    session_.ClearSelection();
    session_.Damage(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    session_.SetCaretPosition(0, 0);
    session_.UpdateCaret();
}

bool CSelectionCommands::CopyPlainText() {
    if (!session_.HasPage()) return false;
    const CellRect r = CopyRect();
    return clipboard_.PutPlainText(
        WritePlainText(session_.Page(), r.left, r.top, r.right, r.bottom));
}

bool CSelectionCommands::CanCopyHtml() const {
    return session_.HasPage() && toHtml_ != nullptr;
}

bool CSelectionCommands::CopyHtml() {
    if (!CanCopyHtml()) return false;
    const CAnsiPage& page = session_.Page();
    const CellRect r = CopyRect();
    const AnsiOutputOptions options = output_ ? output_() : AnsiOutputOptions{};
    const std::optional<std::string> html =
        toHtml_(WriteAnsi(page, r.left, r.top, r.right, r.bottom, false, options));
    if (!html) return false;
    return clipboard_.PutHtml(WritePlainText(page, r.left, r.top, r.right, r.bottom), *html);
}

bool CSelectionCommands::ExportPage() {
    if (!session_.HasPage()) return false;
    const CAnsiPage& page = session_.Page();
    return CopyRectToClipboard(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
}

FlipStatus CSelectionCommands::Flip(bool horizontal, const std::string& gbkTable) {
    if (!CanFlip()) return FlipStatus::Done;
    CAnsiPage& page = session_.Page();
    const CellRect sel = session_.Selection();
    const FlipStatus status = session_.Guarded([&] {
        return horizontal
                   ? FlipHorizontal(page, sel, gbkTable, session_.CaretX(), session_.CaretY())
                   : FlipVertical(page, sel, gbkTable, session_.CaretX(), session_.CaretY());
    });
    if (status == FlipStatus::Done)
        session_.Damage(CellRect{std::max(0, sel.left - 1), sel.top,
                                 std::min(page.Width() - 1, sel.right + 1), sel.bottom});
    return status;
}

bool CSelectionCommands::CanPaste() const {
    return clipboard_.OffersPaste();
}

bool CSelectionCommands::CanFlip() const {
    return session_.HasPage() && session_.HasSelection();
}
