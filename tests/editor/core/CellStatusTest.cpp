#include <gtest/gtest.h>

#include "codepage/CodePage.h"
#include "input/CellStatus.h"
#include "page/AnsiPage.h"

namespace {

CellAttr Attr(int fg, int bg, bool bold = false, bool blink = false, bool underline = false,
              bool reverse = false) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    a.bold = bold;
    a.blink = blink;
    a.underline = underline;
    a.reverse = reverse;
    return a;
}

// Row 0: "A中 " then a control byte, with the halves of 中 in different colours.
void FillSample(CAnsiPage& page) {
    page.Resize(6, 2);
    page.SetCell(0, 0, 'A', Attr(7, 0));
    page.SetCell(1, 0, 0xD6, Attr(1, 4, true, true));
    page.SetCell(2, 0, 0xD0, Attr(2, 5, false, false, true, true));
    page.SetCell(3, 0, ' ', Attr(7, 0));
    page.SetCell(4, 0, 0x01, Attr(3, 0));
    page.SetCell(5, 0, 0xB0, Attr(7, 0)); // a first byte cut off by the row's end
}

TEST(CellStatus, TellsCharacterCodesColoursAndAttributes) {
    CAnsiPage page;
    FillSample(page);
    struct Case {
        const char* name;
        int column;
        int codePage;
        const char* text;
    };
    const Case cases[] = {
        {"a letter", 0, codepage::kGbk, "A GBK 41 U+0041  前景 7 背景 0"},
        {"the first half of a Chinese character", 1, codepage::kGbk,
         "中 GBK D6D0 U+4E2D  前景 1 背景 4 高亮 闪烁"},
        {"its second half: the same character, this cell's colours", 2, codepage::kGbk,
         "中 GBK D6D0 U+4E2D  前景 2 背景 5 下划线 反色"},
        {"a blank", 3, codepage::kGbk, "空格 GBK 20 U+0020  前景 7 背景 0"},
        {"a control byte shows only its codes", 4, codepage::kGbk,
         "GBK 01 U+0001  前景 3 背景 0"},
        {"a first byte without its second at the row's end", 5, codepage::kGbk,
         "GBK B0 U+FFFD  前景 7 背景 0"},
        {"one-byte code page: each byte its own character", 1, codepage::kCp437,
         "╓ CP437 D6 U+2553  前景 1 背景 4 高亮 闪烁"},
        {"one-byte code page draws control bytes as pictures", 4, codepage::kCp437,
         "☺ CP437 01 U+263A  前景 3 背景 0"},
    };
    for (const Case& c : cases) {
        CellStatus status;
        ASSERT_TRUE(DescribeCell(page, c.column, 0, c.codePage, &status)) << c.name;
        CellStatusWords words;
        words.codePage = CodePageShortName(c.codePage);
        EXPECT_EQ(CellStatusText(status, words), c.text) << c.name;
        EXPECT_EQ(status.column, c.column + 1) << c.name;
        EXPECT_EQ(status.row, 1) << c.name;
    }
}

TEST(CellStatus, SecondHalfAndBounds) {
    CAnsiPage page;
    FillSample(page);
    CellStatus status;
    ASSERT_TRUE(DescribeCell(page, 2, 0, codepage::kGbk, &status));
    EXPECT_TRUE(status.secondHalf);
    ASSERT_TRUE(DescribeCell(page, 1, 0, codepage::kGbk, &status));
    EXPECT_FALSE(status.secondHalf);
    EXPECT_EQ(status.unicode, U'\u4E2D');
    // An empty cell of a fresh row is a blank.
    ASSERT_TRUE(DescribeCell(page, 5, 1, codepage::kGbk, &status));
    EXPECT_EQ(status.row, 2);
    EXPECT_TRUE(status.glyph.empty());
    for (auto [column, row] : {std::pair{-1, 0}, {6, 0}, {0, -1}, {0, 2}})
        EXPECT_FALSE(DescribeCell(page, column, row, codepage::kGbk, &status))
            << column << "," << row;
}

TEST(CellStatus, WordsComeFromTheCaller) {
    CellStatus status;
    CAnsiPage page;
    FillSample(page);
    ASSERT_TRUE(DescribeCell(page, 1, 0, codepage::kGbk, &status));
    CellStatusWords words;
    words.foreground = "fg";
    words.background = "bg";
    words.bold = "bold";
    words.blink = "blink";
    EXPECT_EQ(CellStatusText(status, words), "中 GBK D6D0 U+4E2D  fg 1 bg 4 bold blink");
}

} // namespace
