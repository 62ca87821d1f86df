#include "input/TextInput.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

CellRect Row(const CAnsiPage& page, int row) {
    return CellRect::Cells(0, row, page.Width() - 1, row);
}

} // namespace

void CTextInput::Clamp(const CAnsiPage& page) {
    state.caretX = std::max(0, std::min(state.caretX, page.Width() - 1));
    state.caretY = std::max(0, std::min(state.caretY, page.Height() - 1));
}

void CTextInput::Normalise(const CAnsiPage& page, bool movedRight) {
    const int w = page.Width();
    int& x = state.caretX;
    int& y = state.caretY;
    if (w <= 0 || page.Height() <= 0) {
        x = y = 0;
        return;
    }
    auto wrap = [&] {
        if (x < 0) {
            x = w - 1;
            --y;
        } else if (x > w - 1) {
            x = 0;
            ++y;
        }
        y = std::max(0, std::min(y, page.Height() - 1));
    };
    wrap();
    if (x > 0 && page.IsLeadCell(x - 1, y)) {
        x += movedRight ? 1 : -1;
        // A character in the last two columns would push the caret off the
        // row; it continues on the next row as any other step past the edge.
        wrap();
    }
}

CellRect CTextInput::PressKey(CAnsiPage& page, EditKey key, bool ctrl) {
    const int hstep = ctrl ? 3 : 1;
    const int vstep = ctrl ? 2 : 1;
    int& x = state.caretX;
    int& y = state.caretY;
    CellRect changed;
    switch (key) {
    case EditKey::Left:
        x -= hstep;
        break;
    case EditKey::Right:
        x += hstep;
        break;
    case EditKey::Up:
        y -= vstep;
        break;
    case EditKey::Down:
        y += vstep;
        break;
    case EditKey::Home:
        x = 0;
        if (ctrl) y = 0;
        break;
    case EditKey::End:
        x = page.Width() - 1;
        if (ctrl) y = page.Height() - 1;
        break;
    case EditKey::PageUp:
        y = 0;
        break;
    case EditKey::PageDown:
        y = page.Height() - 1;
        break;
    case EditKey::Enter:
        ++y;
        if (!ctrl) x = 0;
        break;
    case EditKey::Insert:
        state.insertMode = !state.insertMode;
        break;
    case EditKey::Backspace:
        changed = Backspace(page);
        break;
    case EditKey::Other:
        break;
    }
    Normalise(page, key == EditKey::Right);
    return changed;
}

void CTextInput::BlankCell(CAnsiPage& page, int column, int row, bool record) {
    if (!page.Contains(column, row)) return;
    if (record) page.UndoLog().RecordCell(column, row);
    page.SetByte(column, row, ' ');
}

CellRect CTextInput::Backspace(CAnsiPage& page) {
    int& x = state.caretX;
    int& y = state.caretY;
    if (page.Width() <= 0 || page.Height() <= 0) return {};
    Clamp(page);
    // On a one-column page every row start is also a row end, so the caret
    // keeps climbing until row 0, where nothing is deleted.
    while (x == 0) {
        if (y == 0) return {};
        --y;
        x = page.Width() - 1;
    }
    const CellAttr blank = CellAttr::Reset(defaultHighlight);
    if (x != 1 && page.IsLeadCell(x - 2, y)) {
        page.SetCell(x - 2, y, ' ', blank);
        page.SetCell(x - 1, y, ' ', blank);
        x -= 2;
    } else {
        --x;
        page.SetCell(x, y, ' ', blank);
    }
    return Row(page, y);
}

CellRect CTextInput::ClearToEndOfRow(CAnsiPage& page) {
    state.suppressChar = true;
    if (page.Width() <= 0 || page.Height() <= 0) return {};
    Clamp(page);
    const CellAttr blank = CellAttr::Reset(defaultHighlight);
    for (int c = state.caretX; c < page.Width(); ++c)
        page.SetCell(c, state.caretY, ' ', blank);
    return Row(page, state.caretY);
}

bool CTextInput::ColourKey(int digit, bool shift, bool alt) {
    if (digit < 0 || digit > 8) return false;
    if (digit == 0) {
        if (alt)
            state.ignoreBackground = true;
        else
            state.ignoreForeground = true;
        return true;
    }
    if (alt) {
        state.currentAttr.background = digit - 1;
        state.ignoreBackground = false;
    } else {
        state.currentAttr.foreground = digit - 1;
        state.currentAttr.bold = shift ? 1 : 0;
        state.ignoreForeground = false;
    }
    return true;
}

void CTextInput::BeginComposition(CAnsiPage& page) {
    Clamp(page);
    page.UndoLog().BeginStep(state.caretX, state.caretY);
    state.lastChar[0] = 0;
    state.lastChar[1] = 0;
}

std::vector<std::uint8_t> CTextInput::RepeatBytes() const {
    std::vector<std::uint8_t> bytes;
    if (state.lastChar[0] == 0) return bytes;
    bytes.push_back(state.lastChar[0]);
    if (state.lastChar[1] != 0) bytes.push_back(state.lastChar[1]);
    return bytes;
}

CellRect CTextInput::TypeByte(CAnsiPage& page, std::uint8_t b) {
    if (state.suppressChar) return {};
    const int w = page.Width();
    const int h = page.Height();
    if (w <= 0 || h <= 0) return {};
    Clamp(page);
    int& x = state.caretX;
    int& y = state.caretY;
    CUndoLog& log = page.UndoLog();
    CellRect changed;

    // 0x80 is a character of its own (the euro sign), not a lead byte; in
    // CP437 every byte is a character of its own.
    const bool dbcs = state.leadPending || (page.CodePage() != 437 && b > 0x80);
    const bool trail = state.leadPending;

    // A double-byte character cannot start in the last column. The one case
    // that must pass is the trail of a lead just typed at the column before.
    if (x == w - 1 && dbcs && !(trail && page.IsLeadCell(w - 2, y))) {
        // The caret on a trail half (only possible at the page's last cell):
        // the lead before it would otherwise pair with whatever follows.
        if (!trail && page.IsLeadCell(w - 2, y)) {
            BlankCell(page, w - 2, y, true);
            changed = changed.United(CellRect::Cells(w - 2, y, w - 2, y));
        }
        BlankCell(page, w - 1, y, true);
        changed = changed.United(CellRect::Cells(w - 1, y, w - 1, y));
        if (y == h - 1 || verticalInput) {
            // The byte is dropped; a dropped trail ends the character, so the
            // next byte starts a new one instead of being taken as a trail.
            state.leadPending = false;
            return changed;
        }
        x = 0;
        ++y;
    }

    if (dbcs) {
        state.lastChar[0] = state.lastChar[1];
        state.lastChar[1] = b;
    } else {
        state.lastChar[0] = b;
        state.lastChar[1] = 0;
    }

    if (!dbcs) {
        log.BeginStep(x, y);
        if (!state.insertMode && page.IsLeadCell(x, y)) BlankCell(page, x + 1, y, true);
    }
    if (!state.insertMode && !trail) {
        // Overwriting only half of a double-byte character would leave the
        // other half to pair with a neighbour and garble the rest of the row.
        if (x > 0 && page.IsLeadCell(x - 1, y)) BlankCell(page, x - 1, y, true);
        if (dbcs && x + 2 < w && page.IsLeadCell(x + 1, y)) BlankCell(page, x + 2, y, true);
    }

    if (state.insertMode && x < w - 1) {
        log.RecordRect(x + 1, y, w - 1, y);
        std::uint8_t* text = page.TextRow(y);
        CAnsiPage::PackedAttr* attrs = page.AttrRow(y);
        std::copy_backward(text + x, text + w - 1, text + w);
        std::copy_backward(attrs + x, attrs + w - 1, attrs + w);
    }

    log.RecordCell(x, y);
    CellAttr a = page.Attr(x, y);
    const CellAttr& cur = state.currentAttr;
    a.blink = cur.blink;
    a.underline = cur.underline;
    a.reverse = cur.reverse;
    a.font = cur.font;
    if (!state.ignoreForeground) {
        a.foreground = cur.foreground;
        a.bold = cur.bold;
    }
    if (!state.ignoreBackground) a.background = cur.background;
    page.SetCell(x, y, b, a);

    // The shift pushed a character's trail off the row; a lone lead in the
    // last column would swallow the line break of any text written from it.
    if (state.insertMode && x < w - 1 && !(dbcs && !trail) && page.IsLeadCell(w - 1, y))
        page.SetByte(w - 1, y, ' ');

    changed = changed.United(Row(page, y));

    if (!verticalInput)
        AdvanceHorizontal(page, dbcs);
    else
        AdvanceVertical(page, dbcs);
    return changed;
}

void CTextInput::AdvanceHorizontal(const CAnsiPage& page, bool dbcs) {
    if (dbcs) state.leadPending = !state.leadPending;
    int& x = state.caretX;
    int& y = state.caretY;
    ++x;
    if (x > page.Width() - 1) {
        x = 0;
        ++y;
        if (y > page.Height() - 1) {
            x = page.Width() - 1;
            y = page.Height() - 1;
        }
    }
}

bool CTextInput::AdvanceVertical(const CAnsiPage& page, bool dbcs) {
    int& x = state.caretX;
    int& y = state.caretY;
    if (dbcs && !state.leadPending) {
        // The trail goes into the cell beside the lead.
        state.leadPending = true;
        ++x;
        return false;
    }
    if (dbcs) {
        state.leadPending = false;
        --x;
    }
    ++y;
    if (y > page.Height() - 1) {
        y = 0;
        ++x;
        if (x > page.Width() - 1) {
            x = page.Width() - 1;
            y = page.Height() - 1;
        }
    }
    if (x > 0 && page.IsLeadCell(x - 1, y)) {
        // Off a trail half: to the right, or back onto the lead when the
        // character fills the last two columns.
        x = x + 1 <= page.Width() - 1 ? x + 1 : x - 1;
    }
    return true;
}
