#include "session/EditSession.h"

#include <algorithm>

#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "settings/AppOptions.h"

CEditSession::CEditSession(CCellscribeDoc& document) : doc_(document) {
    input_.state.currentAttr = CellAttr::Reset(doc_.DefaultHighlight());
    const FlipTableSettings tables = FlipTableSettings::Defaults();
    mirrorTables_.Set(tables.HorzTransChars, tables.VertTransChars);
    doc_.SetCaretHost(this);
}

CEditSession::~CEditSession() {
    doc_.SetCaretHost(nullptr);
}

void CEditSession::AddObserver(IEditSessionObserver* observer) {
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void CEditSession::RemoveObserver(IEditSessionObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void CEditSession::Notify(unsigned changes, int oldX, int oldY) {
    const std::vector<IEditSessionObserver*> copy = observers_;
    for (IEditSessionObserver* o : copy)
        o->OnSessionChanged(changes, oldX, oldY);
}

void CEditSession::NotifyCaret(unsigned more) {
    const int oldX = reportedX_, oldY = reportedY_;
    reportedX_ = input_.state.caretX;
    reportedY_ = input_.state.caretY;
    Notify(session_change::Caret | more, oldX, oldY);
}

// --- caret ---------------------------------------------------------------------

void CEditSession::SetCaretPosition(int x, int y) {
    input_.state.caretX = x;
    input_.state.caretY = y;
}

void CEditSession::UpdateCaret() {
    input_.Clamp(Page());
    NotifyCaret();
}

void CEditSession::MoveCaretTo(int column, int row, CaretCell cell) {
    input_.state.caretX = column;
    input_.state.caretY = row;
    if (cell == CaretCell::CharacterStart)
        input_.Normalise(Page(), false);
    else
        input_.Clamp(Page());
    NotifyCaret();
}

// --- typing ----------------------------------------------------------------------

void CEditSession::TypeBytes(const std::string& bytes) {
    if (!HasPage()) return;
    Guarded([&] {
        for (char ch : bytes)
            Damage(input_.TypeByte(Page(), static_cast<std::uint8_t>(ch)));
    });
    input_.Clamp(Page());
    NotifyCaret();
}

void CEditSession::BeginComposition() {
    if (HasPage()) input_.BeginComposition(Page());
}

void CEditSession::RepeatLastCharacter() {
    const std::vector<std::uint8_t> bytes = input_.RepeatBytes();
    if (bytes.empty()) return;
    TypeBytes(std::string(bytes.begin(), bytes.end()));
}

// --- undo ----------------------------------------------------------------------------

void CEditSession::Undo() {
    Damage(doc_.Undo());
    doc_.AnnounceModified(); // also after a step that held no cells
}

void CEditSession::Redo() {
    Damage(doc_.Redo());
    doc_.AnnounceModified();
}

// --- attribute, selection, tool ----------------------------------------------------------

void CEditSession::SetCurrentAttr(const CellAttr& attr) {
    input_.state.currentAttr = attr.Clamped();
    Notify(session_change::Attr, reportedX_, reportedY_);
}

void CEditSession::SetIgnoreForeground(bool on) {
    if (input_.state.ignoreForeground == on) return;
    input_.state.ignoreForeground = on;
    Notify(session_change::Attr, reportedX_, reportedY_);
}

void CEditSession::SetIgnoreBackground(bool on) {
    if (input_.state.ignoreBackground == on) return;
    input_.state.ignoreBackground = on;
    Notify(session_change::Attr, reportedX_, reportedY_);
}

void CEditSession::SetSelection(const CellRect& cells, SelectionMode mode) {
    if (cells == selection_ && mode == selectionMode_) return;
    selection_ = cells.IsEmpty() ? CellRect{} : cells;
    selectionMode_ = mode;
    Notify(session_change::Selection, reportedX_, reportedY_);
}

void CEditSession::ClearSelection() {
    SetSelection(CellRect{}, selectionMode_);
}

void CEditSession::SetCurrentTool(int toolId) {
    if (currentTool_ == toolId) return;
    // The old tool finishes first: a floating block lands before the switch.
    ITool* old = CurrentToolObject();
    const CellRect left =
        (old && HasPage()) ? Guarded([&] { return old->Leave(*this); }) : CellRect{};
    currentTool_ = toolId;
    if (const CommandRow* row = command_table::Find(toolId);
        row && row->pixelMode != PixelMode::Keep)
        pixelMode_ = row->pixelMode == PixelMode::On;
    Damage(left);
    Notify(session_change::Tool, reportedX_, reportedY_);
}

void CEditSession::SetMirrorAxes(unsigned axes) {
    if (mirrorAxes_ == (axes & mirror::Both)) return;
    mirrorAxes_ = axes & mirror::Both;
    Notify(session_change::Tool, reportedX_, reportedY_);
}

bool CEditSession::ToolTakesSecondButton() {
    ITool* tool = CurrentToolObject();
    return HasPage() && tool && tool->TakesSecondButton(*this);
}

void CEditSession::SetVerticalInput(bool on) {
    if (input_.verticalInput == on) return;
    input_.verticalInput = on;
    Notify(session_change::VerticalInput, reportedX_, reportedY_);
}

// --- tools -----------------------------------------------------------------------------------

ITool* CEditSession::CurrentToolObject() {
    return tools_.Find(currentTool_);
}

ToolResult CEditSession::Finish(const ToolResult& result) {
    Damage(result.damaged);
    ToolResult finished = result;
    if (finished.cursor == ToolCursor::Own)
        finished.cursor = command_table::OwnCursor(currentTool_);
    return finished;
}

ToolResult CEditSession::PointerPress(int column, int row, unsigned modifiers) {
    if (!HasPage()) return {};
    ITool* tool = CurrentToolObject();
    if (!tool) return {};
    return Finish(Guarded([&] { return tool->Press(*this, column, row, modifiers); }));
}

ToolResult CEditSession::PointerDrag(int column, int row, unsigned modifiers) {
    if (!HasPage()) return {};
    ITool* tool = CurrentToolObject();
    if (!tool) return {};
    return Finish(Guarded([&] { return tool->Drag(*this, column, row, modifiers); }));
}

ToolResult CEditSession::PointerRelease(int column, int row, unsigned modifiers) {
    if (!HasPage()) return {};
    ITool* tool = CurrentToolObject();
    if (!tool) return {};
    return Finish(Guarded([&] { return tool->Release(*this, column, row, modifiers); }));
}

ToolCursor CEditSession::CurrentCursor() {
    ITool* tool = CurrentToolObject();
    if (!tool) return ToolCursor::Arrow;
    const ToolCursor cursor = tool->Cursor();
    return cursor == ToolCursor::Own ? command_table::OwnCursor(currentTool_) : cursor;
}

bool CEditSession::ToolKey(int virtualKey, unsigned modifiers) {
    ITool* tool = CurrentToolObject();
    return HasPage() && tool && Guarded([&] { return tool->Key(*this, virtualKey, modifiers); });
}

void CEditSession::DamageAfterRollBack(const CellRect& cells) noexcept {
    try {
        Damage(cells);
    } catch (...) {
        // The page is whole again; only its picture may lag behind.
    }
}

void CEditSession::Damage(const CellRect& cells) {
    if (cells.IsEmpty()) return;
    doc_.NotifyCellsChanged(doc_.CurrentFrame(), cells);
}
