// The editing state of the one open document, without a window: caret,
// current attribute, the ignore-foreground and ignore-background flags,
// the selection and its mode, the current tool and vertical input. A key
// comes in as one KeyStroke and the session decides what it is (the tool's,
// an editing key, typing, the start of a composition); pointer events go to
// the current tool. It records edits in the current page's undo log (as that
// log's caret host), reports damaged cells as the document's OnCellsChanged,
// has the document announce the modified mark after every edit and tells its
// observers what else changed. The view only turns events into these calls
// and paints. The tools are objects behind ITool, put into Tools() by whoever
// owns the session.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "edit/Mirror.h"
#include "input/TextInput.h"
#include "page/CellRect.h"
#include "page/UndoLog.h"
#include "session/IEditSessionObserver.h"
#include "session/KeyStroke.h"
#include "session/SelectionMode.h"
#include "session/ToolRegistry.h"

class CEditSession : public ICaretHost {
  public:
    // The pointer tool's command id: the tool every session starts with.
    static constexpr int kPointerTool = cmd::ToolPointer;

    // Becomes the document's caret host until destroyed.
    explicit CEditSession(CCellscribeDoc& document);
    ~CEditSession() override;
    CEditSession(const CEditSession&) = delete;
    CEditSession& operator=(const CEditSession&) = delete;

    CCellscribeDoc& Document() { return doc_; }
    CAnsiPage& Page() { return doc_.CurrentPage(); }
    bool HasPage() const { return doc_.CurrentPage().HasRows(); }

    void AddObserver(IEditSessionObserver* observer);
    void RemoveObserver(IEditSessionObserver* observer);

    // --- caret (ICaretHost) ---------------------------------------------------
    int CaretX() const override { return input_.state.caretX; }
    int CaretY() const override { return input_.state.caretY; }
    void SetCaretPosition(int x, int y) override;
    // Clamps the caret into the page and reports where it went.
    void UpdateCaret() override;
    // How MoveCaretTo treats the cell it is given.
    enum class CaretCell {
        CharacterStart, // off a trail cell onto its character (a click)
        AsGiven,        // the cell itself, kept inside the page (a script)
    };
    // Puts the caret on a cell and reports where it went: the one entry for
    // the pointer tool and the script's Window object.
    void MoveCaretTo(int column, int row, CaretCell cell = CaretCell::CharacterStart);

    // --- keys and typing -----------------------------------------------------------
    // A key pressed on the canvas, in this order: the current tool's if it
    // takes it; Escape leaves a tool, then a selection; Ctrl+0..8 pick the
    // typing colour, Ctrl+K blanks to the row's end, the movement and editing
    // keys move or edit; any other key leaves the caret normalised and types
    // its text (none with Alt). A key whose text holds a double-byte character
    // is an undo step of its own, so its undo leaves the typing before it.
    KeyOutcome Key(const KeyStroke& key);
    // The key is up: its characters (suppressed by Ctrl+K or the Windows key)
    // may come again.
    void KeyReleased() { input_.state.suppressChar = false; }
    // An input method's event: the text it commits and whether it still shows
    // a composition. What one composition commits is one undo step.
    void InputMethod(const std::string& committed, bool composing);
    // Text from elsewhere (the character box, scripts), in the document's code page.
    void TypeBytes(const std::string& bytes);
    // The next characters typed form one undo step (the character box's insert).
    void BeginComposition();
    void RepeatLastCharacter();
    bool InsertMode() const { return input_.state.insertMode; }

    // --- undo ---------------------------------------------------------------------
    // The current frame's cell edits and the document's frame steps, in the
    // order they were made.
    bool CanUndo() { return doc_.CanUndo(); }
    bool CanRedo() { return doc_.CanRedo(); }
    void Undo();
    void Redo();

    // --- current attribute ----------------------------------------------------------
    const CellAttr& CurrentAttr() const { return input_.state.currentAttr; }
    void SetCurrentAttr(const CellAttr& attr);
    bool IgnoreForeground() const { return input_.state.ignoreForeground; }
    bool IgnoreBackground() const { return input_.state.ignoreBackground; }
    void SetIgnoreForeground(bool on);
    void SetIgnoreBackground(bool on);
    // The blank attribute of Backspace and Ctrl+K (option DefaultHighlight).
    void SetDefaultHighlight(int value) { input_.defaultHighlight = value; }

    // --- colours and attributes on the selection (each change one undo step) ---
    // Palette entry n (0-15) as foreground and bold; with a selection it is
    // applied there, else with `toCaret` to the caret's character.
    void SetForegroundIndex(int n, bool toCaret);
    // Colour n (0-7) as background, the same way.
    void SetBackgroundIndex(int n, bool toCaret);
    // Bold 1 / 0 on the selection; false (and nothing) without one.
    bool Highlight();
    bool Darken();
    // Reverse, underline or blink (an attr_mask bit) toggled in the current
    // attribute and, with a selection, given to it.
    void ToggleAttr(unsigned mask);
    // The fields `mask` selects of `attr` on the selection; false without one.
    bool ApplyToSelection(const CellAttr& attr, unsigned mask);

    // --- selection ---------------------------------------------------------------------
    bool HasSelection() const { return !selection_.IsEmpty(); }
    const CellRect& Selection() const { return selection_; }
    SelectionMode SelectionKind() const { return selectionMode_; }
    void SetSelection(const CellRect& cells, SelectionMode mode = SelectionMode::Block);
    void ClearSelection();

    // --- tool and vertical input -----------------------------------------------------------
    int CurrentTool() const { return currentTool_; }
    void SetCurrentTool(int toolId);
    // The tool commands: another tool ends the selection; the same one does nothing.
    void SelectTool(int toolId);
    // The pen's character in CP936 (the toolbox's pen character box); the
    // pen draws a space while it is empty.
    const std::string& PenChar() const { return penChar_; }
    void SetPenChar(std::string bytes) { penChar_ = std::move(bytes); }
    // Half-block pixels: on while the half-block tool was the last drawing
    // tool chosen, so the fill bucket, eyedropper, line and rectangles act
    // on pixels; the pen, eraser, format brush and pointer turn it off.
    bool PixelMode() const { return pixelMode_; }
    // Mirror drawing (mirror::Axes) for the pen, eraser and half-block tool.
    unsigned MirrorAxes() const { return mirrorAxes_; }
    void SetMirrorAxes(unsigned axes);
    // The characters a mirrored stroke replaces (the flip tables).
    const mirror::CMirrorTables& MirrorTables() const { return mirrorTables_; }
    void SetMirrorTables(std::string_view horizontal, std::string_view vertical) {
        mirrorTables_.Set(horizontal, vertical);
    }
    // The right button goes to the current tool rather than to the pointer.
    bool ToolTakesSecondButton();
    bool VerticalInput() const { return input_.verticalInput; }
    void SetVerticalInput(bool on);

    // The tools by command id (the pointer is registered from the start) and
    // the pointer events that go to the current one; while the current id
    // has no tool yet, pointer events change nothing.
    CToolRegistry& Tools() { return tools_; }
    ToolResult PointerPress(int column, int row, unsigned modifiers);
    ToolResult PointerDrag(int column, int row, unsigned modifiers);
    ToolResult PointerRelease(int column, int row, unsigned modifiers);
    // The cursor the current tool shows over the page (the arrow without one).
    ToolCursor CurrentCursor();

    // Reports cells changed by a tool or a command as the document's event.
    void Damage(const CellRect& cells);

    // Runs an edit of the current page that completes or, when it throws
    // (memory running out), leaves the page, its undo log and so the
    // modified mark as they were before it; the exception goes on.
    template <typename F> auto Guarded(F&& edit) -> decltype(edit());

    // The typing rules' own state, for tests and the last character.
    const CTextInput& Input() const { return input_; }

  private:
    // A key for the current tool first; false leaves it to typing.
    bool ToolKey(int virtualKey, unsigned modifiers);
    KeyOutcome EscapeKey();
    // The colour keys, Ctrl+K, the editing keys and typing, inside one edit;
    // answers the session_change bits besides the caret.
    unsigned EditKeyStroke(const KeyStroke& key);
    // Cells changed by an edit without an undo record: the document counts as modified.
    void DamageUnrecorded(const CellRect& cells);
    // Repaints what a rolled-back edit restored, as far as memory allows.
    void DamageAfterRollBack(const CellRect& cells) noexcept;
    void Notify(unsigned changes, int oldX, int oldY);
    // Reports the caret (moved or not, so the view shows it solid) with `more`.
    void NotifyCaret(unsigned more = 0);
    ITool* CurrentToolObject();
    ToolResult Finish(const ToolResult& result);
    // One undo step giving `rect` the masked fields of `attr`.
    void ApplyAttrStep(const CellRect& rect, const CellAttr& attr, unsigned mask);

    CCellscribeDoc& doc_;
    CTextInput input_;
    CellRect selection_;
    SelectionMode selectionMode_ = SelectionMode::Block;
    int currentTool_ = kPointerTool;
    bool pixelMode_ = false;
    unsigned mirrorAxes_ = 0;
    mirror::CMirrorTables mirrorTables_;
    CToolRegistry tools_;
    std::string penChar_;
    // An input method shows a composition: what it commits joins its step.
    bool composing_ = false;
    std::vector<IEditSessionObserver*> observers_;
    // The caret as observers last heard of it: moves made by the undo log
    // and the document through SetCaretPosition are reported from here.
    int reportedX_ = 0;
    int reportedY_ = 0;
};

template <typename F> auto CEditSession::Guarded(F&& edit) -> decltype(edit()) {
    CUndoLog& log = Page().UndoLog();
    auto complete = [&]() -> decltype(edit()) {
        log.BeginEdit();
        try {
            if constexpr (std::is_void_v<decltype(edit())>) {
                edit();
                log.EndEdit();
            } else {
                auto result = edit();
                log.EndEdit();
                return result;
            }
        } catch (...) {
            DamageAfterRollBack(log.RollBack());
            throw;
        }
    };
    // The mark is told once the edit stands; a rolled-back edit left it as it was.
    if constexpr (std::is_void_v<decltype(edit())>) {
        complete();
        doc_.AnnounceModified();
    } else {
        auto result = complete();
        doc_.AnnounceModified();
        return result;
    }
}
