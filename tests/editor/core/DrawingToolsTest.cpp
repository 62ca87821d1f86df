// Pen, eraser, format brush and eyedropper through the session: each stroke
// changes the cells it passes, reports them, and undoes as one step.
#include <gtest/gtest.h>

#include <string>

#include "ToolTestFixture.h"
#include "command/CommandIds.h"

using namespace inputtest;
using namespace tooltest;

namespace {

TEST(PenTool, AStrokeDrawsTheCharacterInTheCurrentColoursAsOneUndoStep) {
    ToolFixture f(10, 3);
    f.session->SetPenChar("#");
    f.session->SetCurrentAttr(Colours(2, 4, 1));
    const CellRect damage = f.Stroke(cmd::ToolPen, {{1, 1}, {2, 1}, {3, 1}});
    EXPECT_EQ(RowText(f.Page(), 1), " ###      ");
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(f.Page().Attr(x, 1).foreground, 2);
        EXPECT_EQ(f.Page().Attr(x, 1).background, 4);
        EXPECT_EQ(f.Page().Attr(x, 1).bold, 1);
    }
    EXPECT_EQ(damage, (CellRect{1, 1, 3, 1}));
    EXPECT_EQ(f.recorder.All(), (CellRect{1, 1, 3, 1})) << "the document hears the same cells";
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    EXPECT_EQ(RowText(f.Page(), 1), Padded("", 10));
    EXPECT_EQ(f.Page().Attr(2, 1), CellAttr{});
    EXPECT_FALSE(f.session->CanUndo());
}

TEST(PenTool, AnEmptyCharacterBoxPaintsColouredSpacesUnlessTheBackgroundIsIgnored) {
    ToolFixture f(6, 1);
    Fill(f.Page(), {"abcdef"});
    f.session->SetPenChar("");
    f.session->SetCurrentAttr(Colours(7, 5));
    f.Stroke(cmd::ToolPen, {{0, 0}, {1, 0}});
    EXPECT_EQ(RowText(f.Page(), 0), "  cdef");
    EXPECT_EQ(f.Page().Attr(0, 0).background, 5);
    f.session->SetIgnoreBackground(true);
    f.session->SetCurrentAttr(Colours(7, 6));
    f.Stroke(cmd::ToolPen, {{4, 0}});
    EXPECT_EQ(f.Page().Byte(4, 0), ' ');
    EXPECT_EQ(f.Page().Attr(4, 0).background, 0) << "the cell keeps its background";
}

TEST(PenTool, IgnoredForegroundKeepsTheCellsForegroundAndBoldAndInvertedStays) {
    ToolFixture f(4, 1);
    CellAttr cell = Colours(3, 0, 1);
    cell.inverted = 1;
    f.Page().SetAttr(0, 0, cell);
    f.session->SetPenChar("x");
    CellAttr cur = Colours(6, 2, 0);
    cur.underline = 1;
    cur.font = 3;
    f.session->SetCurrentAttr(cur);
    f.session->SetIgnoreForeground(true);
    f.Stroke(cmd::ToolPen, {{0, 0}});
    const CellAttr a = f.Page().Attr(0, 0);
    EXPECT_EQ(a.foreground, 3);
    EXPECT_EQ(a.bold, 1);
    EXPECT_EQ(a.background, 2);
    EXPECT_EQ(a.underline, 1);
    EXPECT_EQ(a.font, 3);
    EXPECT_EQ(a.inverted, 1);
}

// A one-byte character on either half of a double-byte one blanks the other half.
struct HalfCase {
    const char* name;
    int column;
    const char* expected;
    CellRect damage;
};

class PenOnHalf : public ::testing::TestWithParam<HalfCase> {};

TEST_P(PenOnHalf, BlanksTheOtherHalf) {
    const HalfCase& c = GetParam();
    ToolFixture f(6, 1);
    Fill(f.Page(), {"a" + kZhong + "bc"});
    f.session->SetPenChar("#");
    const CellRect damage = f.Stroke(cmd::ToolPen, {{c.column, 0}});
    EXPECT_EQ(RowText(f.Page(), 0), c.expected);
    EXPECT_EQ(damage, c.damage);
    f.session->Undo();
    EXPECT_EQ(RowText(f.Page(), 0), Padded("a" + kZhong + "bc", 6));
}

INSTANTIATE_TEST_SUITE_P(PenTool, PenOnHalf,
                         ::testing::Values(HalfCase{"lead", 1, "a# bc ", CellRect{1, 0, 2, 0}},
                                           HalfCase{"trail", 2, "a #bc ", CellRect{1, 0, 2, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Where a double-byte pen character fits and where it is skipped.
struct WideCase {
    const char* name;
    const char* row; // "Z" stands for 中
    int column;
    const char* expected;
};

class PenWide : public ::testing::TestWithParam<WideCase> {};

std::string Expand(const std::string& s) {
    std::string out;
    for (char ch : s)
        out += ch == 'Z' ? kZhong : std::string(1, ch);
    return out;
}

TEST_P(PenWide, NeedsTwoWholeCells) {
    const WideCase& c = GetParam();
    ToolFixture f(6, 1);
    Fill(f.Page(), {Expand(c.row)});
    f.session->SetPenChar(kWen + "extra");
    f.Stroke(cmd::ToolPen, {{c.column, 0}});
    std::string expected;
    for (const char* p = c.expected; *p; ++p)
        expected += *p == 'W' ? kWen : *p == 'Z' ? kZhong : std::string(1, *p);
    EXPECT_EQ(RowText(f.Page(), 0), expected);
}

INSTANTIATE_TEST_SUITE_P(PenTool, PenWide,
                         ::testing::Values(WideCase{"plainCells", "abcdef", 1, "aWdef"},
                                           WideCase{"lastColumnSkipped", "abcdef", 5, "abcdef"},
                                           WideCase{"rightOfALeadSkipped", "aZcde", 2, "aZcde"},
                                           WideCase{"beforeALeadSkipped", "abZde", 1, "abZde"},
                                           WideCase{"overAWholeCharacter", "aZcde", 1, "aWcde"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenTool, OnlyTheFirstCharacterOfTheBoxDraws) {
    const struct {
        const char* name;
        std::string box;
        std::string expected;
    } cases[] = {
        {"letter before a wide character", "a" + kZhong, "axxx"},
        {"wide character before a letter", kWen + "a", kWen + "xx"},
        {"two letters", "ab", "axxx"},
        {"a lone lead byte draws a space", "\xd6", " xxx"},
    };
    for (const auto& c : cases) {
        ToolFixture f(4, 1);
        Fill(f.Page(), {"xxxx"});
        f.session->SetPenChar(c.box);
        f.Stroke(cmd::ToolPen, {{0, 0}});
        EXPECT_EQ(RowText(f.Page(), 0), c.expected) << c.name;
    }
}

TEST(PenTool, ACellPassedThreeTimesComesBackAsItWasBeforeTheStroke) {
    ToolFixture f(4, 1);
    Fill(f.Page(), {"abcd"});
    f.session->SetPenChar("#");
    f.Stroke(cmd::ToolPen, {{1, 0}, {2, 0}, {1, 0}, {2, 0}, {1, 0}});
    EXPECT_EQ(RowText(f.Page(), 0), "a##d");
    f.session->Undo();
    EXPECT_EQ(RowText(f.Page(), 0), "abcd");
}

TEST(PenTool, APressOutsideThePageStartsNoStrokeAndItsDragsDrawNothing) {
    ToolFixture f(4, 2);
    f.session->SetPenChar("#");
    f.session->SelectTool(cmd::ToolPen);
    EXPECT_TRUE(f.session->PointerPress(9, 0, 0).damaged.IsEmpty());
    EXPECT_TRUE(f.session->PointerDrag(1, 0, 0).damaged.IsEmpty());
    f.session->PointerRelease(1, 0, 0);
    EXPECT_EQ(RowText(f.Page(), 0), "    ");
    EXPECT_FALSE(f.session->CanUndo());
}

TEST(PenTool, DragsOutsideThePageDrawAtTheNearestCell) {
    ToolFixture f(4, 2);
    f.session->SetPenChar("#");
    const CellRect damage = f.Stroke(cmd::ToolPen, {{1, 1}, {30, 7}});
    EXPECT_EQ(RowText(f.Page(), 1), " # #");
    EXPECT_EQ(damage, (CellRect{1, 1, 3, 1}));
}

TEST(EraserTool, BlanksBothHalvesOfACharacterFromEitherHalf) {
    for (int column : {1, 2}) {
        ToolFixture f(5, 1);
        Fill(f.Page(), {"a" + kZhong + "bc"});
        f.Page().SetAttr(1, 0, Colours(2, 3, 1));
        f.Page().SetAttr(2, 0, Colours(2, 3, 1));
        const CellRect damage = f.Stroke(cmd::ToolEraser, {{column, 0}});
        EXPECT_EQ(RowText(f.Page(), 0), "a  bc") << "column " << column;
        EXPECT_EQ(f.Page().Attr(1, 0), CellAttr{});
        EXPECT_EQ(f.Page().Attr(2, 0), CellAttr{});
        EXPECT_EQ(damage, (CellRect{1, 0, 2, 0}));
        f.session->Undo();
        EXPECT_EQ(RowText(f.Page(), 0), "a" + kZhong + "bc");
        EXPECT_EQ(f.Page().Attr(2, 0), Colours(2, 3, 1));
    }
}

TEST(EraserTool, AStrokeOverRowsIsOneStep) {
    ToolFixture f(3, 3);
    Fill(f.Page(), {"abc", "def", "ghi"});
    const CellRect damage = f.Stroke(cmd::ToolEraser, {{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(AllRows(f.Page()), (std::vector<std::string>{" bc", "d f", "gh "}));
    EXPECT_EQ(damage, (CellRect{0, 0, 2, 2}));
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    EXPECT_EQ(AllRows(f.Page()), (std::vector<std::string>{"abc", "def", "ghi"}));
}

TEST(FormatBrushTool, CopiesAllEightFieldsAndLeavesTheBytes) {
    ToolFixture f(5, 1);
    Fill(f.Page(), {"x" + kZhong + "yz"});
    CellAttr cur;
    cur.blink = 1;
    cur.underline = 1;
    cur.reverse = 1;
    cur.bold = 1;
    cur.background = 6;
    cur.foreground = 1;
    cur.font = 4;
    cur.inverted = 1;
    f.session->SetCurrentAttr(cur);
    const CellRect damage = f.Stroke(cmd::ToolFormatBrush, {{0, 0}, {2, 0}});
    EXPECT_EQ(RowText(f.Page(), 0), "x" + kZhong + "yz");
    for (int x = 0; x <= 2; ++x)
        EXPECT_EQ(f.Page().Attr(x, 0), cur) << "column " << x;
    EXPECT_EQ(f.Page().Attr(3, 0), CellAttr{});
    EXPECT_EQ(damage, (CellRect{0, 0, 2, 0}));
    f.session->Undo();
    for (int x = 0; x <= 2; ++x)
        EXPECT_EQ(f.Page().Attr(x, 0), CellAttr{});
}

TEST(EyedropperTool, TakesTheWholeAttributeIncludingReverse) {
    ToolFixture f(3, 1);
    CellAttr cell = Colours(5, 2, 1);
    cell.reverse = 1;
    cell.font = 2;
    f.Page().SetAttr(1, 0, cell);
    const CellRect damage = f.Stroke(cmd::ToolEyedropper, {{1, 0}});
    EXPECT_EQ(f.session->CurrentAttr(), cell);
    EXPECT_TRUE(damage.IsEmpty());
    EXPECT_FALSE(f.session->CanUndo()) << "taking a colour is no edit";
}

TEST(Tools, EachToolAsksForItsOwnCursor) {
    const std::pair<int, ToolCursor> cases[] = {
        {cmd::ToolPen, ToolCursor::Pen},
        {cmd::ToolEraser, ToolCursor::Eraser},
        {cmd::ToolFill, ToolCursor::Fill},
        {cmd::ToolEyedropper, ToolCursor::Eyedropper},
        {cmd::ToolFormatBrush, ToolCursor::FormatBrush},
    };
    for (const auto& [tool, cursor] : cases) {
        ToolFixture f(3, 1);
        f.session->SelectTool(tool);
        EXPECT_EQ(f.session->PointerPress(0, 0, 0).cursor, cursor) << tool;
        EXPECT_EQ(f.session->PointerRelease(0, 0, 0).cursor, cursor) << tool;
    }
}

} // namespace
