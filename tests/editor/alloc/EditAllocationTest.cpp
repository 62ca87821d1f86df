// Every edit completes or leaves the pages, their undo logs and the
// modified mark as they were: each operation is run with its Nth heap
// allocation failing (and every one after it), for N from 0 up until it
// completes. The allocation hook is this program's own operator new.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "EditScript.h"
#include "edit/Mirror.h"

namespace {

// -1: allocations succeed; otherwise the number that may still succeed.
long gAllowed = -1;

void FailAfter(long n) {
    gAllowed = n;
}
void StopFailing() {
    gAllowed = -1;
}

} // namespace

void* operator new(std::size_t n) {
    if (gAllowed == 0) throw std::bad_alloc();
    if (gAllowed > 0) --gAllowed;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using editscript::Cells;
using editscript::CellsOf;

constexpr int kWidth = 16;
constexpr int kHeight = 10;

// Two frames of mixed cells, a history with a redo branch, saved where it stands.
struct Editor {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    editscript::CKeepingClipboard clipboard;
    std::unique_ptr<CSelectionCommands> commands;

    Editor() {
        DocumentOptions o;
        o.pageWidth = kWidth;
        o.pageHeight = kHeight;
        doc.NewDocument(o);
        doc.InsertFrames(1, true, false);
        std::mt19937 random(7);
        for (int frame = 0; frame < 2; ++frame) {
            CAnsiPage& page = doc.Page(frame);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    CellAttr a;
                    a.background = random() % 3 == 0 ? 1 : 0; // a winding region of 0
                    a.foreground = static_cast<int>(random() % 8);
                    page.SetCell(x, y, static_cast<std::uint8_t>("ab <(>) c"[random() % 9]), a);
                }
            PutIdeograph(page, 4, 2);
            PutIdeograph(page, 9, 7);
        }
        doc.SwitchToFrame(0, true, true);
        session = std::make_unique<CEditSession>(doc);
        RegisterBuiltinTools(session->Tools());
        commands = std::make_unique<CSelectionCommands>(*session, clipboard, nullptr);
        session->MoveCaretTo(0, 0);
        session->TypeBytes("x");
        session->TypeBytes("y");
        session->Undo();
        // A block on the clipboard for the paste.
        session->SetSelection(CellRect{2, 1, 8, 4});
        commands->Copy();
        session->ClearSelection();
        for (int frame = 0; frame < 2; ++frame)
            doc.Page(frame).MarkSaved(false);
        doc.SetModifiedFlag(false);
    }

    static void PutIdeograph(CAnsiPage& page, int x, int y) {
        page.SetByte(x, y, 0xD2);
        page.SetByte(x + 1, y, 0xBB);
    }
};

// What an edit that failed must leave exactly as it was.
struct State {
    std::vector<Cells> pages;
    std::vector<int> positions, steps, saved;
    std::vector<bool> redo;
    bool modified = false;
    bool operator==(const State& o) const {
        return pages == o.pages && positions == o.positions && steps == o.steps &&
               saved == o.saved && redo == o.redo && modified == o.modified;
    }
};

// Which parts differ, for the failure message.
std::string Differences(const State& a, const State& b) {
    std::string out;
    if (a.pages != b.pages) out += " cells";
    if (a.positions != b.positions) out += " undo-positions";
    if (a.steps != b.steps) out += " step-counts";
    if (a.saved != b.saved) out += " saved-positions";
    if (a.redo != b.redo) out += " redo";
    if (a.modified != b.modified) out += " modified-mark";
    return out;
}

State StateOf(CCellscribeDoc& doc) {
    State s;
    for (int frame = 0; frame < doc.FrameCount(); ++frame) {
        const CAnsiPage& page = doc.Page(frame);
        s.pages.push_back(CellsOf(page));
        s.positions.push_back(page.UndoLog().Position());
        s.steps.push_back(page.UndoLog().StepCount());
        s.saved.push_back(page.savedUndoCount);
        s.redo.push_back(page.UndoLog().CanRedo());
    }
    s.modified = doc.IsModified();
    return s;
}

struct Operation {
    const char* name;
    std::function<void(Editor&)> prepare; // not under the hook
    std::function<void(Editor&)> run;
};

void Fill(Editor& e, bool foreground) {
    e.session->SelectTool(cmd::ToolFill);
    CellAttr a = e.session->CurrentAttr();
    a.background = 5;
    a.foreground = 3;
    e.session->SetCurrentAttr(a);
    const unsigned mods = foreground ? tool_modifier::Ctrl : 0;
    // Background: the winding region of background 0 at the page's corner;
    // foreground: a letter (a space never takes part).
    int x = kWidth - 1, y = kHeight - 1;
    if (foreground)
        while (e.doc.CurrentPage().Byte(x, y) != 'a' && --x > 0) {
        }
    e.session->PointerPress(x, y, mods);
    e.session->PointerRelease(x, y, mods);
}

const Operation kOperations[] = {
    {"fill", nullptr, [](Editor& e) { Fill(e, false); }},
    {"foreground fill", nullptr, [](Editor& e) { Fill(e, true); }},
    {"paste of a block", [](Editor& e) { e.session->MoveCaretTo(7, 5); },
     [](Editor& e) { e.commands->Paste(); }},
    {"paste of ANSI text",
     [](Editor& e) {
         e.clipboard.privateBlock.reset();
         e.clipboard.plainText = "\x1b[1;33mab\r\n\x1b[44mcd\xD2\xBB"
                                 "ef\r\nghij";
         e.session->MoveCaretTo(3, 6);
     },
     [](Editor& e) { e.commands->PasteSpecial(0); }},
    {"replace on every page", nullptr,
     [](Editor& e) {
         ReplaceRequest req;
         req.scope = ReplaceScope::AllPages;
         req.find = "a";
         req.replacement = "Z";
         req.bgFrom = 1;
         req.bgTo = 6;
         ReplaceInRange(e.doc, req, nullptr);
     }},
    {"horizontal flip",
     [](Editor& e) {
         e.session->SetSelection(CellRect{1, 0, 13, 9});
     },
     [](Editor& e) { e.commands->Flip(true, "<(>)"); }},
    {"vertical flip",
     [](Editor& e) {
         e.session->SetSelection(CellRect{3, 1, 10, 8});
     },
     [](Editor& e) { e.commands->Flip(false, "<(>)"); }},
    {"delete",
     [](Editor& e) {
         e.session->SetSelection(CellRect{5, 2, 12, 8});
     },
     [](Editor& e) { e.commands->Delete(); }},
    {"clear screen", nullptr, [](Editor& e) { e.commands->ClearScreen(); }},
    {"mirrored half-block pixel",
     [](Editor& e) {
         e.session->SelectTool(cmd::ToolHalfBlock);
         e.session->SetMirrorAxes(mirror::Both);
     },
     [](Editor& e) { e.session->PointerPress(3, 2, tool_modifier::LowerHalf); }},
    {"mirrored pen",
     [](Editor& e) {
         e.session->SetPenChar("/");
         e.session->SelectTool(cmd::ToolPen);
         e.session->SetMirrorAxes(mirror::Both);
     },
     [](Editor& e) { e.session->PointerPress(2, 1, 0); }},
    {"pixel fill",
     [](Editor& e) {
         e.session->SelectTool(cmd::ToolHalfBlock);
         e.session->SelectTool(cmd::ToolFill);
         CellAttr a = e.session->CurrentAttr();
         a.background = 5;
         e.session->SetCurrentAttr(a);
     },
     [](Editor& e) {
         e.session->PointerPress(kWidth - 1, kHeight - 1, tool_modifier::SecondButton);
         e.session->PointerRelease(kWidth - 1, kHeight - 1, tool_modifier::SecondButton);
     }},
    {"rectangle pressed",
     [](Editor& e) {
         e.session->SetPenChar("#");
         e.session->SelectTool(cmd::ToolFilledRectangle);
     },
     [](Editor& e) { e.session->PointerPress(4, 3, 0); }},
    {"typing in insert mode",
     [](Editor& e) {
         e.session->Key(KeyStroke{vk::Insert});
         e.session->MoveCaretTo(2, 4);
     },
     [](Editor& e) { e.session->TypeBytes("pq"); }},
};

TEST(EditAllocation, AFailedEditLeavesPagesLogsAndTheModifiedMarkAsTheyWere) {
    for (const Operation& op : kOperations) {
        // What the edit gives when nothing fails, and what redo gives after it failed.
        Editor reference;
        if (op.prepare) op.prepare(reference);
        const State before = StateOf(reference.doc);
        op.run(reference);
        const State completed = StateOf(reference.doc);
        ASSERT_FALSE(completed.pages == before.pages) << op.name << " changes something";
        Editor redone;
        redone.session->Redo();
        const Cells afterRedo = CellsOf(redone.doc.CurrentPage());

        int failures = 0;
        for (long n = 0;; ++n) {
            Editor e;
            if (op.prepare) op.prepare(e);
            bool threw = false;
            FailAfter(n);
            try {
                op.run(e);
            } catch (const std::bad_alloc&) {
                threw = true;
            }
            StopFailing();
            if (!threw) {
                const State after = StateOf(e.doc);
                EXPECT_TRUE(after == completed)
                    << op.name << ": completed after " << n
                    << " allocations, differently:" << Differences(after, completed);
                break;
            }
            ++failures;
            const State after = StateOf(e.doc);
            ASSERT_TRUE(after == before)
                << op.name << ": allocation " << n
                << " failed and these changed:" << Differences(after, before);
            // The redo branch is still whole.
            e.session->Redo();
            ASSERT_EQ(CellsOf(e.doc.CurrentPage()), afterRedo) << op.name << " at " << n;
            ASSERT_LT(n, 100000) << op.name << " never completes";
        }
        EXPECT_GT(failures, 0) << op.name << " allocates, so some runs must fail";
    }
}

TEST(EditAllocation, AnUndoThatNeedsRoomSwapsWhollyOrNotAtAll) {
    // Pasted onto blank cells, saved as one cell; undoing must keep what was
    // pasted, which takes room.
    auto make = [](Editor& e) {
        e.commands->ClearScreen();
        e.session->MoveCaretTo(0, 0);
        e.session->TypeBytes("wxyz");
        e.session->SetSelection(CellRect{0, 0, 3, 0});
        e.commands->Copy();
        e.session->ClearSelection();
        e.session->MoveCaretTo(5, 6);
        e.commands->Paste();
    };
    Editor reference;
    make(reference);
    const State before = StateOf(reference.doc);
    reference.session->Undo();
    const State undone = StateOf(reference.doc);
    int failures = 0;
    for (long n = 0;; ++n) {
        Editor e;
        make(e);
        bool threw = false;
        FailAfter(n);
        try {
            e.session->Undo();
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        StopFailing();
        const State after = StateOf(e.doc);
        if (!threw) {
            EXPECT_TRUE(after == undone) << Differences(after, undone);
            break;
        }
        ++failures;
        ASSERT_TRUE(after == before) << "allocation " << n << ":" << Differences(after, before);
        ASSERT_LT(n, 1000);
    }
    EXPECT_GT(failures, 0);
}

} // namespace
