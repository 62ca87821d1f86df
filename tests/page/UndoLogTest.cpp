#include <gtest/gtest.h>

#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

// Stands in for the view: the caret that steps begin at and Swap exchanges.
class FakeCaret : public ICaretHost {
  public:
    int CaretX() const override { return x; }
    int CaretY() const override { return y; }
    void SetCaretPosition(int nx, int ny) override { x = nx, y = ny; }
    void UpdateCaret() override { ++updates; }
    int x = 0, y = 0, updates = 0;
};

// Types one letter the way the view does: a step at the caret, record, write, move.
void Type(CAnsiPage& page, FakeCaret& caret, char c) {
    page.UndoLog().BeginStep(caret.x, caret.y);
    page.UndoLog().RecordCell(caret.x, caret.y);
    page.SetCell(caret.x, caret.y, static_cast<std::uint8_t>(c), Colours(2, 0));
    ++caret.x;
}

class UndoLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        page.Resize(6, 2);
        page.UndoLog().SetCaretHost(&caret);
    }
    CAnsiPage page;
    FakeCaret caret;
};

TEST_F(UndoLogTest, UndoAndRedoTwoTypedLetters) {
    Type(page, caret, 'a');
    Type(page, caret, 'b');
    CUndoLog& log = page.UndoLog();
    log.Undo();
    log.Undo();
    EXPECT_EQ(RowText(page, 0), "      ");
    EXPECT_EQ(page.Attr(0, 0), CellAttr());
    EXPECT_EQ(caret.x, 0);
    EXPECT_FALSE(log.CanUndo());
    log.Redo();
    EXPECT_EQ(RowText(page, 0), "a     ");
    EXPECT_EQ(caret.x, 1) << "the caret the view had before the second undo";
    EXPECT_TRUE(log.CanRedo());
    EXPECT_GT(caret.updates, 0);
}

TEST_F(UndoLogTest, ANewStepAfterUndoDiscardsRedo) {
    Type(page, caret, 'a');
    Type(page, caret, 'b');
    page.UndoLog().Undo();
    Type(page, caret, 'c');
    EXPECT_FALSE(page.UndoLog().CanRedo());
    EXPECT_EQ(page.UndoLog().StepCount(), 2);
    EXPECT_EQ(RowText(page, 0), "ac    ");
}

TEST_F(UndoLogTest, AnEmptyStepIsReusedAndNeverSwapped) {
    CUndoLog& log = page.UndoLog();
    Type(page, caret, 'a');
    log.BeginStep(4, 1); // an edit that changed nothing
    EXPECT_EQ(log.StepCount(), 2);
    caret.x = 5;
    log.Undo(); // swapping the empty step does nothing, not even the caret
    EXPECT_EQ(caret.x, 5);
    EXPECT_EQ(RowText(page, 0), "a     ");

    log.Redo();
    log.BeginStep(3, 0); // reuses the empty step: no empty undo in the history
    EXPECT_EQ(log.StepCount(), 2);
    ASSERT_NE(log.CurrentStep(), nullptr);
    EXPECT_EQ(log.CurrentStep()->caretX, 3);
}

TEST_F(UndoLogTest, TheEarliestRecordOfACellWins) {
    CUndoLog& log = page.UndoLog();
    log.BeginStep(0, 0);
    for (char c : std::string("xyz")) { // a pen passing one cell three times
        log.RecordCell(2, 1);
        page.SetCell(2, 1, static_cast<std::uint8_t>(c), Colours(c - 'x', 1));
    }
    log.Undo();
    EXPECT_EQ(page.Byte(2, 1), ' ');
    EXPECT_EQ(page.Attr(2, 1), CellAttr());
    log.Redo();
    EXPECT_EQ(page.Byte(2, 1), 'z');
    EXPECT_EQ(page.Attr(2, 1), Colours(2, 1));
}

TEST_F(UndoLogTest, RecordingWithoutAStepBeginsOneAtTheCaret) {
    caret.x = 4;
    caret.y = 1;
    page.UndoLog().RecordCell(0, 0);
    ASSERT_NE(page.UndoLog().CurrentStep(), nullptr);
    EXPECT_EQ(page.UndoLog().CurrentStep()->caretX, 4);
    EXPECT_EQ(page.UndoLog().CurrentStep()->caretY, 1);
}

TEST_F(UndoLogTest, RecordRectWidensToWholeCharacters) {
    PutText(page, 0, 0,
            "\xd6\xd0"
            "ab\xce\xc4");
    CUndoLog& log = page.UndoLog();
    log.BeginStep(0, 0);
    log.RecordRect(1, 0, 4, 0); // starts on a trail, ends on a lead
    ASSERT_EQ(log.CurrentStep()->Blocks().size(), 1u);
    EXPECT_EQ(log.CurrentStep()->Blocks()[0].rect, (CellRect{0, 0, 5, 0}));
}

TEST_F(UndoLogTest, EachPageKeepsItsOwnHistoryAndResizeClearsIt) {
    CAnsiPage other;
    other.Resize(6, 2);
    other.UndoLog().SetCaretHost(&caret);
    Type(page, caret, 'a');
    caret.x = 0;
    Type(other, caret, 'q');
    other.UndoLog().Undo();
    EXPECT_EQ(RowText(page, 0), "a     ");
    EXPECT_EQ(RowText(other, 0), "      ");
    page.Resize(8, 2);
    EXPECT_FALSE(page.UndoLog().CanUndo());
    EXPECT_FALSE(page.UndoLog().CanRedo());
}

TEST(UndoLogWithoutView, ThePagesOwnCaretServes) {
    CAnsiPage page;
    page.Resize(3, 1);
    page.caretX = 2;
    page.UndoLog().BeginStep(0, 0);
    page.UndoLog().RecordCell(0, 0);
    page.SetByte(0, 0, 'k');
    page.UndoLog().Undo();
    EXPECT_EQ(page.caretX, 0);
    EXPECT_EQ(page.UndoLog().CurrentStep(), nullptr);
}

} // namespace
