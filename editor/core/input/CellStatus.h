// What the status bar tells about one cell: its character with the code in
// the document's code page and as Unicode, its colours and attributes.
#pragma once

#include <string>

class CAnsiPage;

struct CellStatus {
    int column = 0; // counted from 1, as pane 801 shows it
    int row = 0;
    // The half of a two-cell character right of its first cell: the
    // character told is the one that starts a cell to the left.
    bool secondHalf = false;
    std::string glyph; // UTF-8; empty for a blank or a control byte
    std::string code;  // the bytes in the code page, in hex ("D6D0", "41")
    char32_t unicode = 0;
    int foreground = 7;
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool underline = false;
    bool reverse = false;
};

// The cell at (column, row), both from 0, read in `codePage` (936, 437, 950);
// false outside the page.
bool DescribeCell(const CAnsiPage& page, int column, int row, int codePage, CellStatus* out);

// The words the text uses, in the interface language (UTF-8).
struct CellStatusWords {
    std::string codePage = "GBK";
    std::string foreground = "前景";
    std::string background = "背景";
    std::string bold = "高亮";
    std::string blink = "闪烁";
    std::string underline = "下划线";
    std::string reverse = "反色";
    std::string blank = "空格"; // a blank cell's character
};

// "中 GBK D6D0 U+4E2D  前景 7 背景 0 高亮 闪烁": the character, its
// codes, the colours (0-7, as the colour box numbers them) and the
// attributes that are on.
std::string CellStatusText(const CellStatus& status, const CellStatusWords& words);

// The code page's short name for the text ("GBK", "CP437", "Big5").
std::string CodePageShortName(int codePage);
