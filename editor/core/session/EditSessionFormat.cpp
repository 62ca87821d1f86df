// The session's colour and attribute commands: the colour box's choices,
// highlight, darken, reverse, underline, blink and the tool choice.
#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "edit/AttrMask.h"

void CEditSession::SelectTool(int toolId) {
    if (toolId == currentTool_) return;
    SetCurrentTool(toolId);
    // A floating block is dropped by the selection's own code when it hears of the tool.
    if (HasSelection()) ClearSelection();
}

void CEditSession::ApplyAttrStep(const CellRect& rect, const CellAttr& attr, unsigned mask) {
    CAnsiPage& page = Page();
    const CellRect r = rect.Intersected(CellRect{0, 0, page.Width() - 1, page.Height() - 1});
    if (r.IsEmpty()) return;
    Guarded([&] {
        page.UndoLog().BeginStep(CaretX(), CaretY());
        page.UndoLog().RecordRect(r.left, r.top, r.right, r.bottom);
        Damage(ApplyAttr(page, r, attr, mask));
    });
}

bool CEditSession::ApplyToSelection(const CellAttr& attr, unsigned mask) {
    if (!HasSelection() || !HasPage()) return false;
    ApplyAttrStep(selection_, attr, mask);
    return true;
}

void CEditSession::SetForegroundIndex(int n, bool toCaret) {
    n = std::clamp(n, 0, 15);
    CellAttr attr = CurrentAttr();
    attr.foreground = n % 8;
    attr.bold = n / 8;
    SetCurrentAttr(attr);
    constexpr unsigned mask = attr_mask::Foreground | attr_mask::Bold;
    if (ApplyToSelection(attr, mask)) return;
    if (toCaret && HasPage()) ApplyAttrStep(CellRect::Cell(CaretX(), CaretY()), attr, mask);
}

void CEditSession::SetBackgroundIndex(int n, bool toCaret) {
    CellAttr attr = CurrentAttr();
    attr.background = std::clamp(n, 0, 7);
    SetCurrentAttr(attr);
    if (ApplyToSelection(attr, attr_mask::Background)) return;
    if (toCaret && HasPage())
        ApplyAttrStep(CellRect::Cell(CaretX(), CaretY()), attr, attr_mask::Background);
}

bool CEditSession::Highlight() {
    CellAttr bold;
    bold.bold = 1;
    return ApplyToSelection(bold, attr_mask::Bold);
}

bool CEditSession::Darken() {
    CellAttr plain;
    plain.bold = 0;
    return ApplyToSelection(plain, attr_mask::Bold);
}

void CEditSession::ToggleAttr(unsigned mask) {
    CellAttr attr = CurrentAttr();
    if (mask == attr_mask::Reverse)
        attr.reverse = !attr.reverse;
    else if (mask == attr_mask::Underline)
        attr.underline = !attr.underline;
    else if (mask == attr_mask::Blink)
        attr.blink = !attr.blink;
    else
        return;
    SetCurrentAttr(attr);
    ApplyToSelection(attr, mask);
}
