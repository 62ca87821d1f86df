#include "edit/Replace.h"

#include <algorithm>
#include <cstring>

#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

std::string PadReplacement(std::string_view replacement, std::size_t findLength) {
    std::string out(replacement);
    if (out.size() < findLength) out.append(findLength - out.size(), ' ');
    return out;
}

std::string CutReplacement(std::string_view replacement, std::size_t findLength, int codePage) {
    if (replacement.size() <= findLength) return std::string(replacement);
    if (findLength == 0) return std::string();
    // Where characters begin is known only from a walk from the start.
    const auto* p = reinterpret_cast<const std::uint8_t*>(replacement.data());
    std::size_t i = 0;
    bool lastStartsLead = false;
    while (i < findLength) {
        std::size_t len = codepage::CharLength(codePage, p + i, replacement.size() - i);
        if (i == findLength - 1) lastStartsLead = len == 2;
        i += len;
    }
    if (lastStartsLead) return std::string(replacement.substr(0, findLength - 1)) + ' ';
    return std::string(replacement.substr(0, findLength));
}

namespace {

// Match positions of `find` in `text`, never starting on the trail byte of a
// double-byte character of `text`, not overlapping.
template <typename F>
void ForEachMatch(int codePage, std::string_view text, std::string_view find, F onMatch) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    std::size_t i = 0;
    while (i + find.size() <= text.size()) {
        if (std::memcmp(p + i, find.data(), find.size()) == 0) {
            onMatch(i);
            // Resume at the first character start at or after the match's end.
            std::size_t next = i + find.size();
            while (i < next)
                i += codepage::CharLength(codePage, p + i, text.size() - i);
            continue;
        }
        i += codepage::CharLength(codePage, p + i, text.size() - i);
    }
}

bool ReplaceInPage(CAnsiPage& page, const CellRect& r, const std::string& find,
                   const std::string& replacement, bool replaceText, const ReplaceRequest& req,
                   int fgTo, int bgTo) {
    CUndoLog& undo = page.UndoLog();
    bool changed = false;
    // A row is saved for undo the first time one of its cells is about to
    // change; the step begins with the first such row.
    bool rowSaved = false;
    auto beforeChange = [&](int y) {
        if (rowSaved) return;
        if (!changed) undo.BeginStepAtCaret();
        undo.RecordCells(CellRect{r.left, y, r.right, y});
        rowSaved = changed = true;
    };
    std::string copy;
    copy.reserve(static_cast<std::size_t>(r.right - r.left + 1));
    for (int y = r.top; y <= r.bottom; ++y) {
        rowSaved = false;
        std::uint8_t* row = page.TextRow(y);
        if (replaceText) {
            copy.assign(reinterpret_cast<const char*>(row + r.left),
                        static_cast<std::size_t>(r.right - r.left + 1));
            ForEachMatch(page.CodePage(), copy, find, [&](std::size_t at) {
                std::uint8_t* dst = row + r.left + at;
                if (std::memcmp(dst, replacement.data(), replacement.size()) != 0) {
                    beforeChange(y);
                    std::memcpy(dst, replacement.data(), replacement.size());
                }
            });
        }
        for (int x = r.left; x <= r.right; ++x) {
            CellAttr a = page.Attr(x, y);
            bool cellChanged = false;
            if (req.fgFrom != -1 && req.fgFrom != fgTo && a.foreground + 8 * a.bold == req.fgFrom) {
                a.foreground = fgTo % 8;
                a.bold = fgTo / 8;
                cellChanged = true;
            }
            if (req.bgFrom != -1 && req.bgFrom != bgTo && a.background == req.bgFrom) {
                a.background = bgTo;
                cellChanged = true;
            }
            if (cellChanged) {
                beforeChange(y);
                page.SetAttr(x, y, a);
            }
        }
    }
    return changed;
}

} // namespace

bool ReplaceInRange(CCellscribeDoc& doc, const ReplaceRequest& req, const CellRect* selection) {
    if (req.fgFrom < -1 || req.fgFrom > 15 || req.fgTo < -1 || req.fgTo > 15 || req.bgFrom < -1 ||
        req.bgFrom > 7 || req.bgTo < -1 || req.bgTo > 7)
        return false;
    CellRect r{0, 0, doc.PageWidth() - 1, doc.PageHeight() - 1};
    if (req.scope == ReplaceScope::Selection) {
        if (!selection) return false;
        CellRect s = *selection;
        if (s.left > s.right) std::swap(s.left, s.right);
        if (s.top > s.bottom) std::swap(s.top, s.bottom);
        r.left = std::max(s.left, 0);
        r.top = std::max(s.top, 0);
        r.right = std::min(s.right, r.right);
        r.bottom = std::min(s.bottom, r.bottom);
        if (r.left > r.right || r.top > r.bottom) return true; // nothing of the page selected
    }
    const int fgTo = req.fgTo == -1 ? 15 : req.fgTo;
    const int bgTo = req.bgTo == -1 ? 0 : req.bgTo;
    // A replacement longer than the match would write past it (and past the
    // row's end at the right edge); the dialog cuts it first, so do the same.
    const std::string replacement =
        CutReplacement(req.replacement, req.find.size(), doc.CodePage());
    const bool replaceText = !req.find.empty() && req.find != req.replacement;

    bool changed = false;
    int first = doc.CurrentFrame(), last = doc.CurrentFrame();
    if (req.scope == ReplaceScope::AllPages) {
        first = 0;
        last = doc.FrameCount() - 1;
    }
    // Every page changes, or (memory running out) none does.
    for (int i = first; i <= last; ++i)
        doc.Page(i).UndoLog().BeginEdit();
    try {
        for (int i = first; i <= last; ++i)
            changed |=
                ReplaceInPage(doc.Page(i), r, req.find, replacement, replaceText, req, fgTo, bgTo);
    } catch (...) {
        for (int i = first; i <= last; ++i)
            doc.Page(i).UndoLog().RollBack();
        throw;
    }
    for (int i = first; i <= last; ++i)
        doc.Page(i).UndoLog().EndEdit();
    if (changed) doc.NotifyContentChanged();
    return true;
}
