// Random edits, undos and redos on a small page, read from bytes, checked
// after every action against a model: the page as it was after each step.
// The editing session does the work, as the view would ask it; the model
// only keeps copies of the page. Shared by a property test and a fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "clipboard/IClipboard.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "edit/Replace.h"
#include "command/ShortcutKey.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"
#include "session/SelectionCommands.h"

namespace editscript {

class CKeepingClipboard : public IClipboard {
  public:
    bool PutCopy(const std::string& block, const std::string& text) override {
        privateBlock = block;
        plainText = text;
        return true;
    }
    bool PutPlainText(const std::string& text) override {
        privateBlock.reset();
        plainText = text;
        return true;
    }
    bool PutHtml(const std::string& text, const std::string& page) override {
        privateBlock.reset();
        plainText = text;
        html = page;
        return true;
    }
    std::optional<std::string> PrivateBlock() const override { return privateBlock; }
    std::optional<std::string> PlainText() const override { return plainText; }
    bool OffersPaste() const override { return privateBlock || plainText; }

    std::optional<std::string> privateBlock;
    std::optional<std::string> plainText;
    std::optional<std::string> html;
};

// Every cell of a page, for comparing.
struct Cells {
    std::vector<std::uint8_t> text;
    std::vector<std::uint16_t> attrs;
    bool operator==(const Cells& o) const { return text == o.text && attrs == o.attrs; }
    bool operator!=(const Cells& o) const { return !(*this == o); }
};

inline Cells CellsOf(const CAnsiPage& page) {
    Cells c;
    for (int y = 0; y < page.Height(); ++y) {
        c.text.insert(c.text.end(), page.TextRow(y), page.TextRow(y) + page.Width());
        c.attrs.insert(c.attrs.end(), page.AttrRow(y), page.AttrRow(y) + page.Width());
    }
    return c;
}

// Reads its actions from bytes; an exhausted input reads as zeros.
class CEditScript {
  public:
    CEditScript(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {
        const int width = 1 + Next() % 14;
        const int height = 1 + Next() % 9;
        DocumentOptions o;
        o.pageWidth = width;
        o.pageHeight = height;
        doc_.NewDocument(o);
        session_ = std::make_unique<CEditSession>(doc_);
        RegisterBuiltinTools(session_->Tools());
        commands_ = std::make_unique<CSelectionCommands>(*session_, clipboard_, nullptr);
        states_.push_back(CellsOf(Page()));
    }

    // Runs every action; answers what went wrong first, or an empty text.
    std::string Run() {
        int action = 0;
        while (pos_ < size_) {
            const int kind = Next() % 16;
            Act(kind);
            std::string why = Check();
            if (!why.empty()) return Describe(action, kind, why);
            ++action;
        }
        // All the way back and forth again.
        while (session_->CanUndo()) {
            session_->Undo();
            if (std::string why = CheckAt(--position_); !why.empty())
                return Describe(action, 100, why);
        }
        while (session_->CanRedo()) {
            session_->Redo();
            if (std::string why = CheckAt(++position_); !why.empty())
                return Describe(action, 101, why);
        }
        return {};
    }

    int Actions() const { return static_cast<int>(pos_); }

  private:
    std::uint8_t Next() { return pos_ < size_ ? data_[pos_++] : 0; }
    int Column() { return Next() % (Page().Width() + 1) - (Next() % 8 == 0 ? 1 : 0); }
    int Row() { return Next() % (Page().Height() + 1); }
    CAnsiPage& Page() { return doc_.CurrentPage(); }

    CellRect SomeRect() {
        const int x0 = Next() % Page().Width(), y0 = Next() % Page().Height();
        const int x1 = Next() % Page().Width(), y1 = Next() % Page().Height();
        return CellRect::Cells(x0, y0, x1, y1);
    }

    void Act(int kind) {
        CEditSession& s = *session_;
        const int before = Page().UndoLog().Position();
        bool edit = true;
        switch (kind) {
        case 0: // typing a letter (each letter is a step of its own)
            s.TypeBytes(std::string(1, static_cast<char>('a' + Next() % 26)));
            break;
        case 1:
            s.MoveCaretTo(Next() % Page().Width(), Next() % Page().Height());
            edit = false;
            break;
        case 2: { // fill, background or (Ctrl) foreground
            CellAttr a = s.CurrentAttr();
            a.background = Next() % 8;
            a.foreground = Next() % 8;
            a.bold = Next() % 2;
            s.SetCurrentAttr(a);
            s.SelectTool(cmd::ToolFill);
            const int x = Column(), y = Row();
            const unsigned mods = Next() % 2 ? tool_modifier::Ctrl : 0;
            s.PointerPress(x, y, mods);
            s.PointerRelease(x, y, mods);
            break;
        }
        case 3:
            s.SelectTool(CEditSession::kPointerTool);
            s.SetSelection(SomeRect());
            commands_->Delete();
            break;
        case 4: { // copy a block and paste it somewhere
            s.SelectTool(CEditSession::kPointerTool);
            s.SetSelection(SomeRect());
            commands_->Copy();
            s.ClearSelection();
            s.MoveCaretTo(Next() % Page().Width(), Next() % Page().Height());
            commands_->Paste();
            break;
        }
        case 5:
            s.SelectTool(CEditSession::kPointerTool);
            s.SetSelection(SomeRect());
            commands_->Flip(Next() % 2 == 0, "<(>)");
            break;
        case 6: {
            s.SelectTool(CEditSession::kPointerTool);
            s.SetSelection(SomeRect());
            switch (Next() % 4) {
            case 0:
                s.Highlight();
                break;
            case 1:
                s.Darken();
                break;
            case 2:
                s.SetForegroundIndex(Next() % 16, false);
                break;
            default:
                s.SetBackgroundIndex(Next() % 8, false);
                break;
            }
            s.ClearSelection();
            break;
        }
        case 7:
            if (Next() % 4 == 0)
                commands_->ClearScreen();
            else
                edit = false;
            break;
        case 8:
        case 9: { // a pen or eraser stroke over a few cells
            s.SetPenChar(Next() % 2 ? "*" : "\xD2\xBB");
            s.SelectTool(kind == 8 ? cmd::ToolPen : cmd::ToolEraser);
            s.PointerPress(Column(), Row(), 0);
            const int drags = Next() % 5;
            for (int i = 0; i < drags; ++i)
                s.PointerDrag(Column(), Row(), 0);
            s.PointerRelease(Column(), Row(), 0);
            break;
        }
        case 10:
        case 11:
            edit = false;
            if (session_->CanUndo()) {
                session_->Undo();
                --position_;
            }
            break;
        case 12:
            edit = false;
            if (session_->CanRedo()) {
                session_->Redo();
                ++position_;
            }
            break;
        case 13: // the insert mode, then typing shifts the row's rest
            s.Key(KeyStroke{vk::Insert});
            s.TypeBytes(std::string(1, static_cast<char>('A' + Next() % 26)));
            break;
        case 14: { // ANSI text pasted from the clipboard
            clipboard_.privateBlock.reset();
            clipboard_.plainText =
                std::string("\x1b[3") + static_cast<char>('0' + Next() % 8) + "mxy\r\nz\xD2\xBB";
            commands_->PasteSpecial(Next() % 8);
            break;
        }
        default: { // replace on the page
            ReplaceRequest req;
            req.scope = ReplaceScope::Page;
            req.find = std::string(1, static_cast<char>('a' + Next() % 4));
            req.replacement = "Q";
            req.bgFrom = Next() % 9 - 1;
            req.bgTo = Next() % 8;
            s.SetSelection(CellRect{});
            ReplaceInRange(doc_, req, nullptr);
            break;
        }
        }
        if (!edit) return;
        const int after = Page().UndoLog().Position();
        // An edit adds at most one step; one that reuses the current step
        // changes what the page is after it.
        if (after != before && after != before + 1) {
            std::ostringstream out;
            out << "an edit moved the undo position from " << before << " to " << after;
            failure_ = out.str();
            return;
        }
        if (after == before + 1) {
            states_.resize(static_cast<std::size_t>(after));
            states_.push_back(CellsOf(Page()));
        } else if (session_->CanRedo()) {
            // No step begun (the redo branch is still there): nothing may have changed.
            if (CellsOf(Page()) != states_[after]) failure_ = "a change was not recorded";
        } else {
            // The current step was reused, or recorded into.
            states_.resize(static_cast<std::size_t>(after) + 1);
            states_[after] = CellsOf(Page());
        }
        position_ = after;
    }

    std::string CheckAt(int position) {
        if (position < 0 || position >= static_cast<int>(states_.size()))
            return "the undo position left the model's history";
        if (Page().UndoLog().Position() != position)
            return "the log's position is " + std::to_string(Page().UndoLog().Position()) +
                   ", the model's " + std::to_string(position);
        if (CellsOf(Page()) != states_[position])
            return "the page differs from the model at position " + std::to_string(position);
        return {};
    }

    std::string Check() {
        if (!failure_.empty()) return failure_;
        if (std::string why = CheckAt(position_); !why.empty()) return why;
        const bool modelRedo = position_ + 1 < static_cast<int>(states_.size());
        if (session_->CanRedo() != modelRedo) return "redo is offered where the model has none";
        return {};
    }

    std::string Describe(int action, int kind, const std::string& why) const {
        std::ostringstream out;
        out << "action " << action << " (kind " << kind << ") on a " << doc_.PageWidth() << " x "
            << doc_.PageHeight() << " page: " << why;
        return out.str();
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    CCellscribeDoc doc_;
    std::unique_ptr<CEditSession> session_;
    CKeepingClipboard clipboard_;
    std::unique_ptr<CSelectionCommands> commands_;
    // The page after each step; the model's undo position.
    std::vector<Cells> states_;
    int position_ = 0;
    std::string failure_;
};

} // namespace editscript
