// The view's side of the selection and the clipboard: the Edit commands as
// registry entries, the floating block's picture, the messages they show.
#include <QPainter>

#include "command/CommandIds.h"
#include "gbk/Gbk.h"
#include "command/CommandRegistry.h"
#include "lang/StringIds.h"
#include "page/AnsiReader.h"
#include "settings/OptionsModel.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "tools/PointerTool.h"
#include "view/CellscribeView.h"
#include "view/ViewClipboard.h"

namespace {
CommandState Enabled(bool on) {
    return CommandState{on, false, false};
}
} // namespace

void CCellscribeView::RegisterSelectionCommands(CCommandRegistry& table) {
    // Through Commands() each time: a new clipboard folder makes new commands.
    const auto always = [] { return Enabled(true); };
    table.Register(
        cmd::EditCut, [this] { clipboard_->Commands().Cut(); }, always);
    table.Register(
        cmd::EditCopy, [this] { clipboard_->Commands().Copy(); }, always);
    table.Register(
        cmd::EditPaste, [this] { clipboard_->Commands().Paste(); },
        [this] { return Enabled(clipboard_->Commands().CanPaste()); });
    table.Register(
        cmd::EditDelete, [this] { clipboard_->Commands().Delete(); }, always);
    table.Register(
        cmd::EditSelectAll, [this] { clipboard_->Commands().SelectAll(); }, always);
    table.Register(
        cmd::EditClearAll, [this] { clipboard_->Commands().ClearScreen(); }, always);
    table.Register(
        cmd::CopyPlainText, [this] { clipboard_->Commands().CopyPlainText(); }, always);
    table.Register(
        cmd::CopyHtml, [this] { clipboard_->Commands().CopyHtml(); },
        [this] { return Enabled(clipboard_->Commands().CanCopyHtml()); });
    const std::pair<int, int> special[] = {{cmd::PasteIgnoreFore, kPasteIgnoreForeground},
                                           {cmd::PasteIgnoreBack, kPasteIgnoreBackground},
                                           {cmd::PasteIgnoreAll, kPasteTextOnly}};
    for (const auto& [id, mode] : special)
        table.Register(
            id, [this, mode = mode] { clipboard_->Commands().PasteSpecial(mode); }, always);
    table.Register(
        cmd::ExportClipboard, [this] { ExportPage(); }, always);
    const auto canFlip = [this] { return Enabled(clipboard_->Commands().CanFlip()); };
    table.Register(
        cmd::ToolFlipH, [this] { Flip(true); }, canFlip);
    table.Register(
        cmd::ToolFlipV, [this] { Flip(false); }, canFlip);
}

void CCellscribeView::ExportPage() {
    if (!clipboard_->Commands().ExportPage()) return;
    shell::MessageRequest request;
    request.parent = window();
    request.icon = QMessageBox::Information;
    request.caption = shell::ErrorCaption();
    request.text = ui::String(str::PageExported);
    shell::ShowMessage(request);
}

void CCellscribeView::Flip(bool horizontal) {
    const FlipTableSettings tables = flipTables_ ? flipTables_() : FlipTableSettings::Defaults();
    const std::string& table = horizontal ? tables.HorzTransChars : tables.VertTransChars;
    if (clipboard_->Commands().Flip(horizontal, table) != FlipStatus::OddTable) return;
    // The faulty table itself is the message, so the user sees what to mend.
    shell::MessageRequest request;
    request.parent = window();
    request.icon = QMessageBox::Warning;
    request.caption = ui::String(str::FlipTableOdd);
    request.text = QString::fromStdString(gbk::ToUtf8(table));
    shell::ShowMessage(request);
}

// --- the pointer's floating block -------------------------------------------------------

CPointerTool* CCellscribeView::Pointer() const {
    return dynamic_cast<CPointerTool*>(session_.Tools().Find(CEditSession::kPointerTool));
}

void CCellscribeView::ShowPointerState() {
    const CPointerTool* pointer = Pointer();
    const CPointerTool::Floating* floating = pointer ? pointer->FloatingBlock() : nullptr;
    QRect now;
    if (floating && !floatingImage_.isNull()) {
        const int w = cellWidth_, h = 2 * cellWidth_;
        now = QRect(QPoint(floating->x * w - 1, floating->y * h - 1), floatingImage_.size());
    }
    if (now != shownFloating_) {
        const QPoint off = ScrollOffset();
        if (!shownFloating_.isNull()) viewport()->update(shownFloating_.translated(-off));
        if (!now.isNull()) viewport()->update(now.translated(-off));
        shownFloating_ = now;
    }
    if (!floating) floatingImage_ = QImage();
    // Marked cells and a floating block hold still: the blink restarts on
    // every step of a drag and waits while a block floats.
    if (floating) {
        StopBlinkTimer();
    } else if (pointer && pointer->Dragging()) {
        SetBlinkPhase(false);
        RestartBlinkTimer();
    } else if (!blinkTimer_.isActive()) {
        RestartBlinkTimer();
    }
    const CellRect marked = pointer ? pointer->Marked() : CellRect{};
    SetDragSizeText(marked.IsEmpty()
                        ? QString()
                        : QStringLiteral("%1x%2").arg(marked.Width()).arg(marked.Height()));
}

void CCellscribeView::PaintFloatingBlock(QPainter& painter) {
    if (shownFloating_.isNull() || floatingImage_.isNull()) return;
    painter.drawImage(shownFloating_.topLeft() - ScrollOffset(), floatingImage_);
}
