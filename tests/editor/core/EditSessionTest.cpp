// The editing session without a widget: typing, keys and undo report their
// damage through the document and the caret through the session's observers.
#include <gtest/gtest.h>

#include <vector>

#include "InputHelpers.h"
#include "document/CellscribeDoc.h"
#include "command/ShortcutKey.h"
#include "session/EditSession.h"

using namespace inputtest;

namespace {

struct Change {
    unsigned changes;
    int oldX, oldY, newX, newY;
};

class CRecorder : public IEditSessionObserver, public IDocumentObserver {
  public:
    explicit CRecorder(CEditSession& s) : session(s) {
        session.AddObserver(this);
        session.Document().AddObserver(this);
    }
    ~CRecorder() override {
        session.RemoveObserver(this);
        session.Document().RemoveObserver(this);
    }
    void OnSessionChanged(unsigned changes, int oldX, int oldY) override {
        log.push_back({changes, oldX, oldY, session.CaretX(), session.CaretY()});
    }
    void OnCellsChanged(int frame, const CellRect& cells) override {
        damage.push_back(cells);
        frames.push_back(frame);
    }
    CellRect AllDamage() const {
        CellRect all;
        for (const CellRect& r : damage)
            all = all.United(r);
        return all;
    }
    CEditSession& session;
    std::vector<Change> log;
    std::vector<CellRect> damage; // as the document reported it
    std::vector<int> frames;
};

struct Fixture {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    std::unique_ptr<CRecorder> rec;
    Fixture(int w, int h) {
        DocumentOptions o;
        o.pageWidth = w;
        o.pageHeight = h;
        doc.NewDocument(o);
        session = std::make_unique<CEditSession>(doc);
        rec = std::make_unique<CRecorder>(*session);
    }
};

TEST(EditSession, TypingDamagesOnlyTheTypedRow) {
    Fixture f(10, 3);
    f.session->MoveCaretTo(2, 1);
    f.rec->damage.clear();
    f.session->TypeBytes("ab");
    EXPECT_EQ(RowText(f.doc.CurrentPage(), 1), "  ab      ");
    // The typing rules report the row, since insert mode shifts all of it.
    EXPECT_EQ(f.rec->AllDamage(), (CellRect{0, 1, 9, 1}));
    ASSERT_FALSE(f.rec->frames.empty());
    EXPECT_EQ(f.rec->frames.front(), 0);
}

TEST(EditSession, CaretReportsWhereItWasAndWhereItIs) {
    Fixture f(10, 3);
    f.session->MoveCaretTo(4, 1);
    f.rec->log.clear();
    f.session->Key(KeyStroke{vk::Right});
    ASSERT_EQ(f.rec->log.size(), 1u);
    const Change& c = f.rec->log[0];
    EXPECT_TRUE(c.changes & session_change::Caret);
    EXPECT_EQ(c.oldX, 4);
    EXPECT_EQ(c.oldY, 1);
    EXPECT_EQ(c.newX, 5);
    EXPECT_EQ(c.newY, 1);
}

TEST(EditSession, InsertKeyReportsTheModeChange) {
    Fixture f(10, 1);
    f.session->Key(KeyStroke{vk::Insert});
    ASSERT_FALSE(f.rec->log.empty());
    EXPECT_TRUE(f.rec->log.back().changes & session_change::InsertMode);
    EXPECT_TRUE(f.session->InsertMode());
    f.rec->log.clear();
    f.session->Key(KeyStroke{vk::Left});
    ASSERT_FALSE(f.rec->log.empty());
    EXPECT_FALSE(f.rec->log.back().changes & session_change::InsertMode);
}

TEST(EditSession, UndoAndRedoDamageOnlyTheStepsCells) {
    Fixture f(20, 5);
    f.session->MoveCaretTo(7, 3);
    f.session->TypeBytes("x");
    f.rec->damage.clear();
    f.rec->log.clear();
    f.session->Undo();
    EXPECT_EQ(f.rec->AllDamage(), CellRect::Cell(7, 3));
    EXPECT_EQ(RowText(f.doc.CurrentPage(), 3)[7], ' ');
    ASSERT_FALSE(f.rec->log.empty()) << "undo moves the caret back through the session";
    EXPECT_EQ(f.session->CaretX(), 7);
    EXPECT_EQ(f.rec->log.back().oldX, 8);
    f.rec->damage.clear();
    f.session->Redo();
    EXPECT_EQ(f.rec->AllDamage(), CellRect::Cell(7, 3));
    EXPECT_EQ(RowText(f.doc.CurrentPage(), 3)[7], 'x');
}

TEST(EditSession, UndoWithNothingToUndoDamagesNothing) {
    Fixture f(5, 2);
    f.session->Undo();
    f.session->Redo();
    EXPECT_TRUE(f.rec->damage.empty());
}

TEST(EditSession, StateChangesAreReportedOnceAndOnlyWhenTheyChange) {
    Fixture f(5, 2);
    struct Row {
        const char* name;
        std::function<void(CEditSession&)> change;
        unsigned bit;
    } rows[] = {
        {"selection",
         [](CEditSession& s) {
             s.SetSelection(CellRect{0, 0, 2, 1});
         },
         session_change::Selection},
        {"tool", [](CEditSession& s) { s.SetCurrentTool(32001); }, session_change::Tool},
        {"ignore foreground", [](CEditSession& s) { s.SetIgnoreForeground(true); },
         session_change::Attr},
        {"ignore background", [](CEditSession& s) { s.SetIgnoreBackground(true); },
         session_change::Attr},
        {"vertical input", [](CEditSession& s) { s.SetVerticalInput(true); },
         session_change::VerticalInput},
    };
    for (const Row& row : rows) {
        f.rec->log.clear();
        row.change(*f.session);
        ASSERT_EQ(f.rec->log.size(), 1u) << row.name;
        EXPECT_EQ(f.rec->log[0].changes, row.bit) << row.name;
        row.change(*f.session);
        EXPECT_EQ(f.rec->log.size(), 1u) << row.name << ": the same value again is no change";
    }
    EXPECT_EQ(f.session->Selection(), (CellRect{0, 0, 2, 1}));
    EXPECT_EQ(f.session->CurrentTool(), 32001);
    EXPECT_TRUE(f.session->IgnoreForeground());
    EXPECT_TRUE(f.session->VerticalInput());
}

TEST(EditSession, VerticalInputMovesTheCaretDown) {
    Fixture f(5, 3);
    f.session->SetVerticalInput(true);
    f.session->TypeBytes("ab");
    EXPECT_EQ(RowText(f.doc.CurrentPage(), 0)[0], 'a');
    EXPECT_EQ(RowText(f.doc.CurrentPage(), 1)[0], 'b');
}

TEST(EditSession, ClearSelectionLeavesNoSelection) {
    Fixture f(5, 2);
    f.session->SetSelection(CellRect{1, 0, 3, 1}, SelectionMode::Rows);
    EXPECT_EQ(f.session->SelectionKind(), SelectionMode::Rows);
    f.session->ClearSelection();
    EXPECT_FALSE(f.session->HasSelection());
}

TEST(EditSession, CurrentAttrIsClampedAndReported) {
    Fixture f(5, 2);
    CellAttr attr = f.session->CurrentAttr();
    attr.foreground = 99;
    f.rec->log.clear();
    f.session->SetCurrentAttr(attr);
    ASSERT_EQ(f.rec->log.size(), 1u);
    EXPECT_EQ(f.rec->log[0].changes, session_change::Attr);
    EXPECT_EQ(f.session->CurrentAttr().foreground, attr.Clamped().foreground);
}

TEST(EditSession, SwitchingFramesReportsTheOtherFramesCaret) {
    Fixture f(8, 2);
    ASSERT_TRUE(f.doc.InsertFrames(1, true, false));
    f.doc.SwitchToFrame(1, true, true);
    f.session->MoveCaretTo(5, 1);
    f.doc.SwitchToFrame(0, true, true);
    EXPECT_EQ(f.session->CaretX(), 0);
    f.doc.SwitchToFrame(1, true, true);
    EXPECT_EQ(f.session->CaretX(), 5) << "each frame keeps its caret";
    EXPECT_EQ(f.session->CaretY(), 1);
}

TEST(EditSession, ReleasesTheCaretHostWhenDestroyed) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    {
        CEditSession session(doc);
        session.MoveCaretTo(3, 0);
    }
    // Without a host the undo log moves the page's own caret, not the
    // destroyed session's.
    CAnsiPage& page = doc.CurrentPage();
    page.caretX = 1;
    page.UndoLog().BeginStep(4, 0);
    page.UndoLog().RecordCell(0, 0);
    page.SetByte(0, 0, 'q');
    page.UndoLog().Undo();
    EXPECT_EQ(page.Byte(0, 0), ' ');
    EXPECT_EQ(page.caretX, 4);
}

} // namespace
