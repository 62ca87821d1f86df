// The Edit commands that act on the selection and the clipboard: cut, copy,
// paste and the special pastes, delete, select all, clear screen, copy as
// plain text, export the page, and the two flips. They work through the
// editing session (caret, selection, undo, damage) and a clipboard interface.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "clipboard/ClipBlock.h"
#include "clipboard/IClipboard.h"
#include "edit/Flip.h"
#include "page/AnsiOptions.h"

class CEditSession;

class CSelectionCommands {
  public:
    // `output` is asked for the writer's options at every copy.
    CSelectionCommands(CEditSession& session, IClipboard& clipboard,
                       std::function<AnsiOutputOptions()> output);

    void Cut();
    // Without a selection the character under the caret is copied.
    bool Copy();
    // The private block when there is a valid one, else plain text.
    void Paste();
    // Plain text only, with the reader's paste mode (kPasteIgnoreForeground,
    // kPasteIgnoreBackground or kPasteTextOnly).
    void PasteSpecial(int pasteMode);
    void Delete();
    void SelectAll();
    // Not undoable, by design of the command.
    void ClearScreen();
    bool CopyPlainText();
    // Turns the writer's text of a copy into an HTML page (UTF-8); nothing
    // when it gives up (a page too large).
    using HtmlConverter = std::function<std::optional<std::string>(const std::string& ansi)>;
    void SetHtmlConverter(HtmlConverter converter) { toHtml_ = std::move(converter); }
    bool CanCopyHtml() const;
    // The selection (or the caret's character) as an HTML page beside its
    // plain text. False without a converter, or when it or the clipboard fails.
    bool CopyHtml();
    // The whole page as a copy; the selection flag stays as it was.
    bool ExportPage();
    FlipStatus Flip(bool horizontal, const std::string& gbkTable);

    bool CanPaste() const;
    bool CanFlip() const;
    // The block of the last copy, cut or private paste.
    const CClipBlock& ClipBuffer() const { return clipBuffer_; }

  private:
    // The selection, or the caret's character without one.
    CellRect CopyRect() const;
    bool CopyRectToClipboard(const CellRect& rect);
    void PasteText(const std::string& text, int pasteMode);

    CEditSession& session_;
    IClipboard& clipboard_;
    std::function<AnsiOutputOptions()> output_;
    HtmlConverter toHtml_;
    CClipBlock clipBuffer_;
};
