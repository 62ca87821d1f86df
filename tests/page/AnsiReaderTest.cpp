#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/UndoLog.h"

namespace {

CellAttr With(std::initializer_list<std::pair<const char*, int>> fields) {
    CellAttr a;
    for (const auto& f : fields) {
        std::string n = f.first;
        if (n == "fg")
            a.foreground = f.second;
        else if (n == "bg")
            a.background = f.second;
        else if (n == "bold")
            a.bold = f.second;
        else if (n == "blink")
            a.blink = f.second;
        else if (n == "underline")
            a.underline = f.second;
        else if (n == "reverse")
            a.reverse = f.second;
        else if (n == "font")
            a.font = f.second;
    }
    return a;
}

struct CellCheck {
    int column;
    int row;
    CellAttr attr;
};

struct ReadCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows; // expected text of the first rows of a 10 x 3 page
    std::vector<CellCheck> cells;
    int defaultHighlight = 0;
};

TEST(AnsiReader, DialectTable) {
    const CellAttr red = With({{"fg", 1}, {"bold", 1}});
    const ReadCase cases[] = {
        {"single ESC", "\x1b[1;31mA", {"A         "}, {{0, 0, red}}},
        {"double ESC", "\x1b\x1b[1;31mA", {"A         "}, {{0, 0, red}}},
        {"ESC[m follows DefaultHighlight",
         "\x1b[31m\x1b[mA",
         {"A"},
         {{0, 0, With({{"bold", 1}})}},
         1},
        {"ESC[0m clears bold whatever the default", "\x1b[0mA", {"A"}, {{0, 0, With({})}}, 1},
        {"unknown code is skipped, the rest applies",
         "\x1b[31;2;44mX",
         {"X"},
         {{0, 0, With({{"fg", 1}, {"bg", 4}})}}},
        {"final byte x ends an ignored escape", "\x1b[1x2mA", {"2mA       "}, {{2, 0, With({})}}},
        {"a bracket is a final byte", "\x1b[31mB\x1b[1[2mA", {"B2mA"}, {{3, 0, With({{"fg", 1}})}}},
        {"second ESC inside parameters",
         "\x1b[31mB\x1b[1;\x1b[2mA",
         {"BA"},
         {{1, 0, With({{"fg", 1}})}}},
        {"empty pieces change nothing", "\x1b[32m\x1b[;mA", {"A"}, {{0, 0, With({{"fg", 2}})}}},
        {"cursor codes are ignored", "a\x1b[2Jb\x1b[10;5Hc", {"abc"}, {}},
        {"font codes",
         "\x1b[3IA\x1b[IB\x1b[5IC",
         {"ABC"},
         {{0, 0, With({{"font", 3}})}, {1, 0, With({{"font", 0}})}, {2, 0, With({{"font", 0}})}}},
        {"font 4 is kept", "\x1b[4IA", {"A"}, {{0, 0, With({{"font", 4}})}}},
        {"every attribute code",
         "\x1b[4;5;7;33;46mZ",
         {"Z"},
         {{0, 0, With({{"underline", 1}, {"blink", 1}, {"reverse", 1}, {"fg", 3}, {"bg", 6}})}}},
        {"TAB is four spaces", "a\tb", {"a    b    "}, {}},
        {"one CR before LF is dropped", "ab\r\r\ncd\r", {"ab\r       ", "cd        "}, {}},
        {"control bytes are stored", "a\x01\x7f", {"a\x01\x7f"}, {}},
        {"attributes carry over lines",
         "\x1b[35mx\ny",
         {"x", "y"},
         {{0, 0, With({{"fg", 5}})}, {0, 1, With({{"fg", 5}})}}},
        {"escape cut by the line end is ignored", "\x1b[31\nA", {" ", "A"}, {{0, 1, With({})}}},
        {"text beyond the right edge is dropped", "0123456789abc", {"0123456789"}, {}},
        {"more lines than rows", "a\nb\nc\nd", {"a", "b", "c"}, {}},
    };
    for (const ReadCase& c : cases) {
        CAnsiPage page;
        page.Resize(10, 3, CellAttr::Reset(c.defaultHighlight));
        ReadAnsi(page, 0, 0, c.text, false, kPasteAll, c.defaultHighlight);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(RowText(page, static_cast<int>(r)).substr(0, c.rows[r].size()), c.rows[r])
                << c.name << " row " << r;
        for (const CellCheck& check : c.cells)
            EXPECT_EQ(page.Attr(check.column, check.row), check.attr)
                << c.name << " cell " << check.column << "," << check.row;
    }
}

// Sequences as terminals delimit them: parameter bytes 0x30-0x3F and
// intermediates 0x20-0x2F up to a final byte 0x40-0x7E; none of their bytes
// shows. SGR codes apply one by one; the ones without an attribute are
// skipped.
TEST(AnsiReader, ReadsControlSequencesAsTerminalsDo) {
    const CellAttr plain = With({});
    const ReadCase cases[] = {
        {"private and unknown sequences show nothing",
         "\x1b[?25lA \x1b[?7hB \x1b[=5hC \x1b[>1mD",
         {"A B C D   "},
         {{6, 0, plain}}},
        {"private SGR-like sequence changes nothing", "\x1b[>1mD", {"D"}, {{0, 0, plain}}},
        {"every final byte ends a sequence",
         "\x1b[2@a\x1b[1`b\x1b[3~c\x1b[1{d",
         {"abcd      "},
         {}},
        {"intermediates belong to the sequence", "\x1b[1 qA\x1b[0\"pB", {"AB"}, {}},
        {"charset designation is three bytes", "\x1b(BA\x1b)0B", {"AB"}, {}},
        {"two-byte escapes", "\x1b" "7A\x1b" "8B\x1b" "MC", {"ABC"}, {}},
        {"unknown codes skipped: 25 keeps white on white",
         "\x1b[0;25;37;47m  X",
         {"  X"},
         {{2, 0, With({{"fg", 7}, {"bg", 7}})}}},
        {"italic and strike-out are skipped", "\x1b[3;9;32mX", {"X"}, {{0, 0, With({{"fg", 2}})}}},
        {"22 ends bold", "\x1b[1;31;22mX", {"X"}, {{0, 0, With({{"fg", 1}})}}},
        {"39 and 49 are the default colours",
         "\x1b[33;44;39;49mX",
         {"X"},
         {{0, 0, With({{"fg", 7}, {"bg", 0}})}}},
        {"bright foregrounds are bold", "\x1b[92mX", {"X"}, {{0, 0, With({{"fg", 2}, {"bold", 1}})}}},
        {"bright backgrounds take the plain one", "\x1b[105mX", {"X"}, {{0, 0, With({{"bg", 5}})}}},
        {"256 colours: the sixteen themselves",
         "\x1b[38;5;1mA\x1b[38;5;12mB",
         {"AB"},
         {{0, 0, With({{"fg", 1}})}, {1, 0, With({{"fg", 4}, {"bold", 1}})}}},
        {"256 colours: 8 is bright black, not blink",
         "\x1b[38;5;8mX",
         {"X"},
         {{0, 0, With({{"fg", 0}, {"bold", 1}})}}},
        {"256 colours: cube and grey ramp",
         "\x1b[38;5;196mA\x1b[0;38;5;22mB\x1b[0;38;5;250mC",
         {"ABC"},
         {{0, 0, With({{"fg", 1}})}, {1, 0, With({{"fg", 2}})}, {2, 0, plain}}},
        {"24-bit colour is not black text",
         "\x1b[38;2;10;20;30mA\x1b[0;38;2;250;250;80mB",
         {"AB"},
         {{0, 0, With({{"fg", 0}})}, {1, 0, With({{"fg", 3}, {"bold", 1}})}}},
        {"extended background",
         "\x1b[48;5;4mA\x1b[0;48;2;0;170;0mB",
         {"AB"},
         {{0, 0, With({{"bg", 4}})}, {1, 0, With({{"bg", 2}})}}},
        {"colon form",
         "\x1b[38:5:9mA\x1b[0;38:2::0:0:170mB\x1b[0;38:2:170:0:170mC",
         {"ABC"},
         {{0, 0, With({{"fg", 1}, {"bold", 1}})},
          {1, 0, With({{"fg", 4}})},
          {2, 0, With({{"fg", 5}})}}},
        {"colon form shows none of its numbers", "\x1b[38:5:250mX", {"X "}, {{0, 0, plain}}},
        {"codes after an extended colour apply",
         "\x1b[38;5;2;4;41mX",
         {"X"},
         {{0, 0, With({{"fg", 2}, {"underline", 1}, {"bg", 1}})}}},
        {"an incomplete extended colour changes nothing", "\x1b[32;38;5mX", {"X"},
         {{0, 0, With({{"fg", 2}})}}},
        {"an out-of-range index changes nothing", "\x1b[32;38;5;256mX", {"X"},
         {{0, 0, With({{"fg", 2}})}}},
        {"other codes with sub-numbers are skipped", "\x1b[4:3;31mX", {"X"},
         {{0, 0, With({{"fg", 1}})}}},
        {"ESC inside a sequence starts the next", "\x1b[1;\x1b[32mX", {"X"},
         {{0, 0, With({{"fg", 2}})}}},
    };
    for (const ReadCase& c : cases) {
        CAnsiPage page;
        page.Resize(10, 3, CellAttr::Reset(c.defaultHighlight));
        ReadAnsi(page, 0, 0, c.text, false, kPasteAll, c.defaultHighlight);
        for (std::size_t r = 0; r < c.rows.size(); ++r)
            EXPECT_EQ(RowText(page, static_cast<int>(r)).substr(0, c.rows[r].size()), c.rows[r])
                << c.name << " row " << r;
        for (const CellCheck& check : c.cells)
            EXPECT_EQ(page.Attr(check.column, check.row), check.attr)
                << c.name << " cell " << check.column << "," << check.row;
        // Measuring agrees with reading: no byte of a sequence is counted.
        EXPECT_EQ(MeasureAnsi(c.text).columns,
                  static_cast<int>(c.rows[0].find_last_not_of(' ') + 1))
            << c.name;
    }
}

TEST(AnsiReader, StartsFromTheInsertionCellsAttribute) {
    CAnsiPage page;
    page.Resize(5, 1);
    page.SetAttr(2, 0, With({{"fg", 6}, {"bg", 1}}));
    ReadAnsi(page, 2, 0, "ab", false, kPasteAll, 0);
    EXPECT_EQ(page.Attr(2, 0), With({{"fg", 6}, {"bg", 1}}));
    EXPECT_EQ(page.Attr(3, 0), With({{"fg", 6}, {"bg", 1}}));
}

TEST(AnsiReader, PasteModesKeepTheChosenFields) {
    const std::string text = "\x1b[1;5;7;4;32;45m\x1b[3Ix";
    const CellAttr start = With({{"fg", 3}, {"bg", 6}});
    struct Case {
        int mode;
        CellAttr expected;
    } cases[] = {
        {kPasteAll, With({{"bold", 1},
                          {"blink", 1},
                          {"reverse", 1},
                          {"underline", 1},
                          {"fg", 2},
                          {"bg", 5},
                          {"font", 3}})},
        {kPasteIgnoreBackground, With({{"bold", 1},
                                       {"blink", 1},
                                       {"reverse", 1},
                                       {"underline", 1},
                                       {"fg", 2},
                                       {"bg", 6},
                                       {"font", 3}})},
        {kPasteIgnoreForeground, With({{"underline", 1}, {"fg", 3}, {"bg", 5}})},
        {kPasteIgnoreBackground | kPasteIgnoreForeground, With({{"bold", 1},
                                                                {"blink", 1},
                                                                {"reverse", 1},
                                                                {"underline", 1},
                                                                {"fg", 2},
                                                                {"bg", 6},
                                                                {"font", 3}})},
        {kPasteTextOnly, start},
    };
    for (const Case& c : cases) {
        CAnsiPage page;
        page.Resize(3, 1, start);
        ReadAnsi(page, 0, 0, text, false, c.mode, 0);
        EXPECT_EQ(RowText(page, 0), "x  ") << "mode " << c.mode;
        EXPECT_EQ(page.Attr(0, 0), c.expected) << "mode " << c.mode;
    }
}

TEST(AnsiReader, DoubleByteCharacterAtTheLastColumn) {
    struct Case {
        const char* name;
        std::string prefix; // bytes at columns 0.. before the read
        int column;
        std::string text;
        std::string row;
    } cases[] = {
        // A lead byte at the last column is skipped; its trail is then tried
        // there and skipped too, since column 2 holds no lead.
        {"half character skipped", "", 3, "\xd6\xd0", "    "},
        {"trail completes a lead on its left", "ab\xd6", 3, "\xd0", "ab\xd6\xd0"},
        {"single-byte at last column stored", "", 3, "xy", "   x"},
        {"character that fits", "", 2, "\xd6\xd0", "  \xd6\xd0"},
    };
    for (const Case& c : cases) {
        CAnsiPage page;
        page.Resize(4, 1);
        PutText(page, 0, 0, c.prefix);
        ReadAnsi(page, c.column, 0, c.text, false, kPasteAll, 0);
        EXPECT_EQ(RowText(page, 0), c.row) << c.name;
    }
    CAnsiPage narrow;
    narrow.Resize(1, 1);
    ReadAnsi(narrow, 0, 0, "\xd6\xd0", false, kPasteAll, 0);
    EXPECT_EQ(RowText(narrow, 0), " ") << "a one-column page holds no half character";
}

TEST(AnsiReader, ResultIsWhereThePasteEnds) {
    struct Case {
        const char* name;
        int column, row;
        std::string text;
        int caretColumn, caretRow;
    } cases[] = {
        {"one line", 1, 0, "abc", 4, 0},
        {"two lines", 2, 0, "abc\nde", 4, 1},
        {"final empty line counts as a row", 0, 0, "ab\n", 2, 1},
        {"capped at the last column", 0, 0, "0123456789xyz", 9, 0},
        {"capped at the last row", 0, 1, "a\nb\nc\nd", 1, 2},
        {"escapes only", 3, 0, "\x1b[31m", 3, 0},
        {"empty text", 2, 1, "", 2, 1},
    };
    for (const Case& c : cases) {
        CAnsiPage page;
        page.Resize(10, 3);
        AnsiCaret caret = ReadAnsi(page, c.column, c.row, c.text, false, kPasteAll, 0);
        EXPECT_EQ(caret.column, c.caretColumn) << c.name;
        EXPECT_EQ(caret.row, c.caretRow) << c.name;
    }
}

TEST(AnsiReader, RecordsEveryOverwrittenCellForUndo) {
    CAnsiPage page;
    page.Resize(4, 2);
    PutText(page, 0, 0, "wxyz");
    CUndoLog& log = page.UndoLog();
    log.BeginStep(0, 0);
    ReadAnsi(page, 1, 0, "\x1b[31mab\ncd", true, kPasteAll, 0);
    ASSERT_NE(log.CurrentStep(), nullptr);
    EXPECT_EQ(log.CurrentStep()->CellCount(), 4u);
    log.Undo();
    EXPECT_EQ(RowText(page, 0), "wxyz");
    EXPECT_EQ(RowText(page, 1), "    ");
    EXPECT_EQ(page.Attr(1, 0), CellAttr());
}

TEST(AnsiMeasure, LinesAndVisibleBytes) {
    struct Case {
        const char* name;
        std::string text;
        int columns, rows;
    } cases[] = {
        {"empty text", "", 1, 0},
        {"final LF adds an empty line", "ab\n", 2, 2},
        {"escapes are not counted", "\x1b[1;31mabc\x1b[m\r\nx", 3, 2},
        {"TAB counts four", "\tx", 5, 1},
        {"ignored escape keeps the bytes after its final", "\x1b[1x2m", 2, 1},
        {"private sequences are not counted", "\x1b[?25lA\x1b[>1mB\x1b[=5hC", 3, 1},
        {"colon form is not counted", "\x1b[38:5:250mAB", 2, 1},
        {"escape with an intermediate is whole", "\x1b(BA\x1b[1 qB", 2, 1},
        {"line of escapes only", "\x1b[m", 1, 1},
        {"chinese counts bytes", "\xd6\xd0\xce\xc4", 4, 1},
    };
    for (const Case& c : cases) {
        AnsiExtent e = MeasureAnsi(c.text);
        EXPECT_EQ(e.columns, c.columns) << c.name;
        EXPECT_EQ(e.rows, c.rows) << c.name;
    }
}

TEST(AnsiMeasure, StopsAfterTheRowsAPageKeeps) {
    // The long line lies past the rows asked for, so it neither widens the
    // page nor gets read.
    const std::string text = "ab\ncde\nf\n" + std::string(50, 'x');
    struct Case {
        int maxRows, columns, rows;
    } cases[] = {{1, 2, 1}, {2, 3, 2}, {3, 3, 3}, {4, 50, 4}, {100, 50, 4}};
    for (const Case& c : cases) {
        AnsiExtent e = MeasureAnsi(text, c.maxRows);
        EXPECT_EQ(e.columns, c.columns) << "maxRows " << c.maxRows;
        EXPECT_EQ(e.rows, c.rows) << "maxRows " << c.maxRows;
    }
}

TEST(AnsiReader, LongRunsStopAtTheLastColumnAndAtEscapes) {
    // Runs longer than the row, runs cut by escapes, and a double-byte
    // character offered at the last column.
    CAnsiPage page;
    page.Resize(6, 3);
    ReadAnsi(page, 0, 0, "abcdefghij\nxy\x1b[31mzw\x1b[mq\nabcd\xd6\xd0", false, kPasteAll, 0);
    EXPECT_EQ(RowText(page, 0), "abcdef");
    EXPECT_EQ(RowText(page, 1), "xyzwq ");
    EXPECT_EQ(page.Attr(1, 1), CellAttr());
    EXPECT_EQ(page.Attr(2, 1).foreground, 1);
    EXPECT_EQ(page.Attr(3, 1).foreground, 1);
    EXPECT_EQ(page.Attr(4, 1), CellAttr());
    EXPECT_EQ(RowText(page, 2), "abcd\xd6\xd0");
}

TEST(AnsiReader, EveryCellOfARunTakesItsAttribute) {
    // Runs of every length from 1 to 11 on a row of 12 cells.
    for (int len = 1; len <= 11; ++len) {
        CAnsiPage page;
        page.Resize(12, 1);
        const std::string text = "\x1b[1;32m" + std::string(len, 'g') + "\x1b[mz";
        ReadAnsi(page, 0, 0, text, false, kPasteAll, 0);
        for (int x = 0; x < 12; ++x) {
            const CellAttr want = x < len ? Colours(2, 0, 1) : CellAttr();
            EXPECT_EQ(page.Attr(x, 0), want) << "run of " << len << ", cell " << x;
            EXPECT_EQ(page.Byte(x, 0), x < len ? 'g' : (x == len ? 'z' : ' '))
                << "run of " << len << ", cell " << x;
        }
    }
}

} // namespace
