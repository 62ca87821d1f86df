#include "view/EditMenuCommands.h"

#include <QWidget>

#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "page/AnsiReader.h"
#include "session/SelectionCommands.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "view/ViewClipboard.h"

namespace {
CommandState Enabled(bool on) {
    return CommandState{on, false, false};
}
} // namespace

void CEditMenuCommands::Register(CCommandRegistry& table) {
    // Through Commands() each time: a new clipboard folder makes new commands.
    const auto always = [] { return Enabled(true); };
    table.Register(
        cmd::EditCut, [this] { clipboard_.Commands().Cut(); }, always);
    table.Register(
        cmd::EditCopy, [this] { clipboard_.Commands().Copy(); }, always);
    table.Register(
        cmd::EditPaste, [this] { clipboard_.Commands().Paste(); },
        [this] { return Enabled(clipboard_.Commands().CanPaste()); });
    table.Register(
        cmd::EditDelete, [this] { clipboard_.Commands().Delete(); }, always);
    table.Register(
        cmd::EditSelectAll, [this] { clipboard_.Commands().SelectAll(); }, always);
    table.Register(
        cmd::EditClearAll, [this] { clipboard_.Commands().ClearScreen(); }, always);
    table.Register(
        cmd::CopyPlainText, [this] { clipboard_.Commands().CopyPlainText(); }, always);
    table.Register(
        cmd::CopyHtml, [this] { clipboard_.Commands().CopyHtml(); },
        [this] { return Enabled(clipboard_.Commands().CanCopyHtml()); });
    const std::pair<int, int> special[] = {{cmd::PasteIgnoreFore, kPasteIgnoreForeground},
                                           {cmd::PasteIgnoreBack, kPasteIgnoreBackground},
                                           {cmd::PasteIgnoreAll, kPasteTextOnly}};
    for (const auto& [id, mode] : special)
        table.Register(
            id, [this, mode = mode] { clipboard_.Commands().PasteSpecial(mode); }, always);
    table.Register(
        cmd::ExportClipboard, [this] { ExportPage(); }, always);
    const auto canFlip = [this] { return Enabled(clipboard_.Commands().CanFlip()); };
    table.Register(
        cmd::ToolFlipH, [this] { Flip(true); }, canFlip);
    table.Register(
        cmd::ToolFlipV, [this] { Flip(false); }, canFlip);
}

void CEditMenuCommands::ExportPage() {
    if (!clipboard_.Commands().ExportPage()) return;
    shell::MessageRequest request;
    request.parent = owner_->window();
    request.icon = QMessageBox::Information;
    request.caption = shell::ErrorCaption();
    request.text = ui::String(str::PageExported);
    shell::ShowMessage(request);
}

void CEditMenuCommands::Flip(bool horizontal) {
    const FlipTableSettings tables = flipTables_ ? flipTables_() : FlipTableSettings::Defaults();
    const std::string& table = horizontal ? tables.HorzTransChars : tables.VertTransChars;
    if (clipboard_.Commands().Flip(horizontal, table) != FlipStatus::OddTable) return;
    // The faulty table itself is the message, so the user sees what to mend.
    shell::MessageRequest request;
    request.parent = owner_->window();
    request.icon = QMessageBox::Warning;
    request.caption = ui::String(str::FlipTableOdd);
    request.text = QString::fromStdString(gbk::ToUtf8(table));
    shell::ShowMessage(request);
}
