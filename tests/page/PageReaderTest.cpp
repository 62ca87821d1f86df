// A text measured and read on several threads gives the extent and fills
// the page exactly as one reader going from the first line to the last
// does, whatever the escapes between the stretches leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "../common/GuardedBytes.h"
#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "page/PageReader.h"

namespace {

// Lines of letters, two-byte characters and escapes of every kind the
// reader knows or skips. `resets` sets how often a line carries a reset.
std::string MixedText(unsigned seed, int lines, int resets) {
    static const char* const kCodes[] = {
        "\x1b[1;31m", "\x1b[44m", "\x1b[5m",      "\x1b[7;33m", "\x1b[4m",      "\x1b[2I",
        "\x1b[0I",    "\x1b[I",   "\x1b[38;5;1m", "\x1b[;m",    "\x1b\x1b[32m", "\x1b[1",
        "\x1b[0;36m", "\x1b[m",   "\x1b[99;40m",  "\x1bx",      "\x1b[3;4H",    "\x1b[4I"};
    const int codeCount = sizeof kCodes / sizeof kCodes[0];
    std::mt19937 rng(seed);
    std::string text;
    for (int y = 0; y < lines; ++y) {
        const int runs = static_cast<int>(rng() % 9);
        for (int r = 0; r < runs; ++r) {
            int code = static_cast<int>(rng() % codeCount);
            // Without resets the attribute never becomes known again.
            while (resets == 0 && (code == 12 || code == 13 || code == 9))
                code = static_cast<int>(rng() % codeCount);
            if (resets > 0 && rng() % resets == 0) code = 13;
            text += kCodes[code];
            const int len = static_cast<int>(rng() % 9);
            for (int k = 0; k < len; ++k) {
                const unsigned kind = rng() % 7;
                if (kind == 0)
                    text += "\xd6\xd0";
                else if (kind == 1)
                    text += '\t';
                else if (kind == 2)
                    text += "\xb0"; // a lead byte alone
                else
                    text += static_cast<char>('a' + rng() % 26);
            }
        }
        text += rng() % 3 ? "\r\n" : "\n";
    }
    return text;
}

PageReadPlan Threads(int n) {
    PageReadPlan plan;
    plan.threads = n;
    plan.parallelFrom = 0;
    return plan;
}

// Measures and reads `text` both ways onto pages of the measured size (or
// `height` rows when given) and compares extents, then every cell.
void ReadBothWays(std::string_view text, int threads, int defaultHighlight, int maxRows,
                  int height = 0) {
    AnsiLineMarks marks;
    const AnsiExtent many = MeasureAnsiPage(text, maxRows, marks, Threads(threads));
    const AnsiExtent one = MeasureAnsi(text, maxRows);
    ASSERT_EQ(many.rows, one.rows) << "threads " << threads;
    ASSERT_EQ(many.columns, one.columns) << "threads " << threads;
    if (threads > 1) {
        ASSERT_GE(marks.size(), 2u) << "the text was not shared out";
    } else {
        ASSERT_TRUE(marks.empty());
    }
    // Stretches share out only the rows counted.
    const std::size_t rowsEnd = AnsiRowsEnd(text, maxRows);
    for (const AnsiLineMark& m : marks) {
        EXPECT_LT(m.row, one.rows);
        EXPECT_LE(m.offset, std::min(rowsEnd, text.size()));
    }
    const int width = one.columns, rows = height > 0 ? height : one.rows;
    CAnsiPage alone, shared;
    alone.Resize(width, rows, CellAttr::Reset(defaultHighlight));
    shared.Resize(width, rows, CellAttr::Reset(defaultHighlight));
    ReadAnsi(alone, 0, 0, text, false, kPasteAll, defaultHighlight);
    ReadAnsiPage(shared, text, marks, defaultHighlight);
    for (int y = 0; y < rows; ++y) {
        ASSERT_EQ(RowText(shared, y), RowText(alone, y)) << "row " << y;
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(shared.AttrRow(y)[x], alone.AttrRow(y)[x])
                << "cell " << x << "," << y << " threads " << threads;
    }
}

} // namespace

TEST(PageReader, StretchesOnThreadsGiveWhatOneReaderGives) {
    struct Case {
        const char* name;
        int lines, resets, maxRows, height;
    } cases[] = {
        {"resets now and then", 400, 5, 65535, 0},
        {"no reset at all", 400, 0, 65535, 0},
        {"a page shorter than the text", 500, 6, 65535, 123},
        {"rows counted up to a limit past the middle", 600, 4, 320, 0},
        {"rows counted up to a limit near the start", 600, 4, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            MixedText(static_cast<unsigned>(c.lines + c.maxRows), c.lines, c.resets);
        for (int threads : {2, 3, 4})
            for (int highlight : {0, 1})
                ReadBothWays(text, threads, highlight, c.maxRows, c.height);
    }
}

TEST(PageReader, ALimitOnAStretchsFirstLineCountsThatLine) {
    // The first stretch holds two lines, the second begins with the widest.
    // A limit of three rows ends on that line: the first stretch's own
    // measure (two lines and the empty one after its last line end) must
    // not stand for the three.
    const std::string text =
        std::string(9, 'a') + "\n" + std::string(9, 'b') + "\n" + std::string(12, 'c') + "\n";
    AnsiLineMarks marks;
    const AnsiExtent two = MeasureAnsiPage(text, 65535, marks, Threads(2));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[1].offset, 20u);
    EXPECT_EQ(two.rows, 4);
    const AnsiExtent extent = MeasureAnsiPage(text, 3, marks, Threads(2));
    EXPECT_EQ(extent.rows, 3);
    EXPECT_EQ(extent.columns, 12);
    EXPECT_EQ(MeasureAnsi(text, 3).columns, 12);
}

TEST(PageReader, TooManyUnknownCellsAreReadAgainInOrder) {
    // Far more stretches before any reset than the notes hold: the later
    // half is read again once the first half's end is known.
    std::string text;
    for (int y = 0; y < 8000; ++y) {
        for (int r = 0; r < 20; ++r)
            text += std::string("\x1b[3") + static_cast<char>('0' + (y + r) % 8) + "mab";
        text += "\x1b[1m\r\n";
    }
    ReadBothWays(text, 2, 0, 65535);
}

TEST(PageReader, MarksAreLineStartsWithTheirRows) {
    const std::string text = MixedText(3, 300, 4);
    AnsiLineMarks marks;
    MeasureAnsiPage(text, 65535, marks, Threads(4));
    ASSERT_EQ(marks.size(), 4u);
    for (const AnsiLineMark& m : marks) {
        int row = 0;
        std::size_t pos = 0;
        while (pos < m.offset) {
            pos = text.find('\n', pos) + 1;
            ++row;
        }
        EXPECT_EQ(pos, m.offset) << "a mark inside a line";
        EXPECT_EQ(row, m.row);
    }
}

TEST(PageReader, ASmallTextIsMeasuredOnTheCallingThread) {
    const std::string text = MixedText(5, 50, 4);
    AnsiLineMarks marks{{1, 2}};
    PageReadPlan plan;
    plan.threads = 4;
    const AnsiExtent extent = MeasureAnsiPage(text, 65535, marks, plan);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(extent.rows, MeasureAnsi(text).rows);
    EXPECT_EQ(extent.columns, MeasureAnsi(text).columns);
}

TEST(PageReader, TextsAroundTheTallestPageAreCountedUpToItsLastRow) {
    const int tallest = 65535;
    const struct {
        const char* name;
        int lines;
    } cases[] = {
        {"one line short, the empty line after it the last row", tallest - 1},
        {"exactly the tallest page", tallest},
        {"one line more", tallest + 1},
        {"many lines more", 3 * tallest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = MixedText(static_cast<unsigned>(c.lines), c.lines, 5);
        for (int threads : {1, 2, 4})
            ReadBothWays(text, threads, 0, tallest);
    }
}

TEST(PageReader, NothingPastTheRowsCountedIsRead) {
    // The text goes on past its last counted line end into memory that may
    // not be read; measure and read must stop at that line end.
    for (int lines : {30, 700, 5000}) {
        const std::string text = MixedText(static_cast<unsigned>(lines), lines, 4);
        const CGuardedBytes guarded(text, std::size_t(1) << 20);
        for (int threads : {1, 2, 4}) {
            SCOPED_TRACE(std::to_string(lines) + " lines, threads " + std::to_string(threads));
            ReadBothWays(guarded.View(), threads, 0, lines);
        }
    }
}

TEST(PageReader, RowsEndIsTheLineEndClosingTheLastLineCounted) {
    const struct {
        std::string text;
        int maxRows;
        std::size_t end;
    } cases[] = {
        {"", 1, std::string_view::npos},
        {"\n", 1, 0},
        {"a\nb\nc", 2, 3},
        {"a\nb\nc", 3, std::string_view::npos},
        {"a\nb\n", 2, 3},
        {"a\nb\n", 3, std::string_view::npos}, // the empty line after the last end
        {"\n\n\n\n", 4, 3},
        {"ab\r\ncd\r\n", 1, 3},
        {"abc", 0, std::string_view::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnsiRowsEnd(c.text, c.maxRows), c.end) << c.text << " " << c.maxRows;
}
