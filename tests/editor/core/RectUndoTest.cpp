// Rectangle steps (fill, delete, paste, clear screen) beside cell steps
// (typing), across frames, and what a step keeps: one cell for a rectangle
// of like cells, 3 bytes a cell otherwise, swapped in place.
#include <gtest/gtest.h>

#include "EditScript.h"
#include "InputHelpers.h"

namespace {

using editscript::Cells;
using editscript::CellsOf;
using inputtest::RowText;

struct Editor {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    editscript::CKeepingClipboard clipboard;
    std::unique_ptr<CSelectionCommands> commands;

    Editor(int width, int height, int frames = 1) {
        DocumentOptions o;
        o.pageWidth = width;
        o.pageHeight = height;
        doc.NewDocument(o);
        if (frames > 1) {
            doc.InsertFrames(frames - 1, true, false);
            // Opened with its frames, as from a file: inserting them is no
            // step of the history the cases walk through.
            const std::string bytes = doc.SaveToBytes(AnsiOutputOptions());
            doc.OpenFromBytes(bytes, o, nullptr);
        }
        doc.SwitchToFrame(0, true, true);
        session = std::make_unique<CEditSession>(doc);
        RegisterBuiltinTools(session->Tools());
        commands = std::make_unique<CSelectionCommands>(*session, clipboard, nullptr);
    }
    CAnsiPage& Page() { return doc.CurrentPage(); }
    CUndoLog& Log() { return Page().UndoLog(); }
    void Type(int x, int y, const char* text) {
        session->MoveCaretTo(x, y);
        session->TypeBytes(text);
    }
    void FillAt(int x, int y, int background) {
        CellAttr a = session->CurrentAttr();
        a.background = background;
        session->SetCurrentAttr(a);
        session->SelectTool(cmd::ToolFill);
        session->PointerPress(x, y, 0);
        session->PointerRelease(x, y, 0);
        session->SelectTool(CEditSession::kPointerTool);
    }
    void DeleteRect(const CellRect& r) {
        session->SetSelection(r);
        commands->Delete();
    }
    void SwitchTo(int frame) { doc.SwitchToFrame(frame, true, true); }
};

TEST(RectUndo, RectangleAndCellStepsInterleavedAcrossAFrameSwitch) {
    Editor e(12, 6, 2);
    // Frame 0: a letter, a fill of the whole page, another letter.
    e.Type(1, 1, "a");
    const Cells a0 = CellsOf(e.Page());
    e.FillAt(5, 4, 3);
    const Cells filled0 = CellsOf(e.Page());
    e.Type(2, 1, "b");

    // Frame 1: a letter, a rectangle deleted over it, a paste from frame 0's copy.
    e.SwitchTo(1);
    e.Type(0, 0, "q");
    e.Type(1, 0, "r");
    const Cells qr1 = CellsOf(e.Page());
    e.DeleteRect(CellRect{1, 0, 4, 2});
    const Cells deleted1 = CellsOf(e.Page());

    // Back to frame 0: undo the letter and the fill; frame 1 is untouched.
    e.SwitchTo(0);
    e.session->Undo();
    EXPECT_EQ(CellsOf(e.Page()), filled0);
    e.session->Undo();
    EXPECT_EQ(CellsOf(e.Page()), a0);
    EXPECT_EQ(CellsOf(e.doc.Page(1)), deleted1);
    // Redoing the fill, then a new letter, discards the letter that came after the fill.
    e.session->Redo();
    EXPECT_EQ(CellsOf(e.Page()), filled0);
    e.Type(7, 5, "c");
    EXPECT_FALSE(e.session->CanRedo());

    // Frame 1 kept its own history: the delete and both letters undo in turn.
    e.SwitchTo(1);
    e.session->Undo();
    EXPECT_EQ(CellsOf(e.Page()), qr1);
    e.session->Undo();
    e.session->Undo();
    EXPECT_EQ(RowText(e.Page(), 0), std::string(12, ' '));
    EXPECT_FALSE(e.session->CanUndo());
    e.session->Redo();
    e.session->Redo();
    e.session->Redo();
    EXPECT_EQ(CellsOf(e.Page()), deleted1);

    // And frame 0 undoes back to where it started, then redoes to before "c".
    e.SwitchTo(0);
    while (e.session->CanUndo())
        e.session->Undo();
    EXPECT_EQ(e.Page().Attr(5, 4).background, 0);
    EXPECT_EQ(RowText(e.Page(), 1), std::string(12, ' '));
    e.session->Redo();
    e.session->Redo();
    EXPECT_EQ(CellsOf(e.Page()), filled0);
}

TEST(RectUndo, ARectangleOfLikeCellsKeepsOneCellAndOthersThreeBytesEach) {
    const struct {
        const char* name;
        bool mixed; // a page of mixed cells rather than a blank one
        std::size_t cells;
        std::size_t atLeast, atMost; // bytes the step keeps
    } cases[] = {
        {"blank page", false, 200 * 300, 0, 1024},
        {"mixed page", true, 200 * 300, 3 * 200 * 300, 3 * 200 * 300 + 4096},
    };
    for (const auto& c : cases) {
        Editor e(200, 300);
        if (c.mixed)
            for (int y = 0; y < 300; ++y)
                for (int x = 0; x < 200; ++x)
                    e.Page().SetCell(x, y, static_cast<std::uint8_t>('a' + (x + y) % 26),
                                     CellAttr());
        const Cells before = CellsOf(e.Page());
        e.DeleteRect(CellRect{0, 0, 199, 299});
        ASSERT_NE(e.Log().CurrentStep(), nullptr) << c.name;
        EXPECT_EQ(e.Log().CurrentStep()->CellCount(), c.cells) << c.name;
        const std::size_t kept = e.Log().CurrentStep()->StoredBytes();
        EXPECT_GE(kept, c.atLeast) << c.name;
        EXPECT_LE(kept, c.atMost) << c.name;
        const Cells after = CellsOf(e.Page());
        // Swapping back and forth needs no more room.
        e.session->Undo();
        EXPECT_EQ(CellsOf(e.Page()), before) << c.name;
        e.session->Redo();
        EXPECT_EQ(CellsOf(e.Page()), after) << c.name;
        EXPECT_EQ(e.Log().CurrentStep()->StoredBytes(), kept) << c.name;
    }
}

TEST(RectUndo, AFillSavesItsRowRunsAsFewRectangles) {
    Editor e(64, 40);
    e.FillAt(30, 20, 4);
    ASSERT_NE(e.Log().CurrentStep(), nullptr);
    EXPECT_EQ(e.Log().CurrentStep()->CellCount(), 64u * 40u);
    EXPECT_EQ(e.Log().CurrentStep()->Blocks().size(), 1u)
        << "runs of like cells above and below continue one rectangle";
}

TEST(RectUndo, UndoOfAPasteOntoBlankCellsKeepsWhatWasPasted) {
    // The pasted-over cells were alike (one saved cell); what undo takes
    // away is not, so undo makes room for it and redo brings it back.
    Editor e(10, 4);
    e.Type(0, 0, "w");
    e.Type(1, 0, "x");
    e.Type(2, 0, "y");
    e.session->SetSelection(CellRect{0, 0, 2, 0});
    ASSERT_TRUE(e.commands->Copy());
    e.session->ClearSelection();
    e.session->MoveCaretTo(4, 2);
    e.commands->Paste();
    const Cells pasted = CellsOf(e.Page());
    EXPECT_EQ(RowText(e.Page(), 2), "    wxy   ");
    e.session->Undo();
    EXPECT_EQ(RowText(e.Page(), 2), std::string(10, ' '));
    e.session->Redo();
    EXPECT_EQ(CellsOf(e.Page()), pasted);
    e.session->Undo();
    e.session->Redo();
    EXPECT_EQ(CellsOf(e.Page()), pasted);
}

TEST(RectUndo, ClearScreenAndReplaceAreStepsOfTheirOwn) {
    Editor e(6, 2);
    e.Type(0, 0, "ab");
    const Cells typed = CellsOf(e.Page());
    e.commands->ClearScreen();
    EXPECT_EQ(RowText(e.Page(), 0), "      ");
    e.session->Undo();
    EXPECT_EQ(CellsOf(e.Page()), typed);

    ReplaceRequest req;
    req.find = "b";
    req.replacement = "z";
    ASSERT_TRUE(ReplaceInRange(e.doc, req, nullptr));
    EXPECT_EQ(RowText(e.Page(), 0), "az    ");
    EXPECT_TRUE(e.doc.IsModified());
    e.session->Undo();
    EXPECT_EQ(CellsOf(e.Page()), typed);
    e.session->Redo();
    EXPECT_EQ(RowText(e.Page(), 0), "az    ");
}

} // namespace
