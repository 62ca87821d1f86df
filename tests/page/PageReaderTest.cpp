// A text read on several threads fills the page exactly as one reader
// going from the first line to the last does, whatever the escapes between
// the stretches leave behind.
#include <gtest/gtest.h>

#include <random>
#include <string>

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

void ReadBothWays(const std::string& text, int width, int height, int every, int threads,
                  int defaultHighlight) {
    AnsiLineMarks marks;
    marks.every = every;
    MeasureAnsi(text, 65535, &marks);
    CAnsiPage one, many;
    one.Resize(width, height, CellAttr::Reset(defaultHighlight));
    many.Resize(width, height, CellAttr::Reset(defaultHighlight));
    ReadAnsi(one, 0, 0, text, false, kPasteAll, defaultHighlight);
    ReadAnsiPage(many, text, marks, defaultHighlight, threads, 0);
    for (int y = 0; y < height; ++y) {
        ASSERT_EQ(RowText(many, y), RowText(one, y)) << "row " << y;
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(many.AttrRow(y)[x], one.AttrRow(y)[x])
                << "cell " << x << "," << y << " every " << every << " threads " << threads;
    }
}

} // namespace

TEST(PageReader, StretchesOnThreadsFillThePageAsOneReaderDoes) {
    struct Case {
        const char* name;
        int lines, resets, width, height, every;
    } cases[] = {
        {"resets now and then", 400, 5, 30, 400, 7},
        {"no reset at all", 400, 0, 30, 400, 13},
        {"lines cut at the page's right edge", 300, 4, 6, 300, 5},
        {"a page shorter than the text", 500, 6, 25, 123, 9},
        {"one mark per line", 60, 3, 20, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text =
            MixedText(static_cast<unsigned>(c.lines + c.every), c.lines, c.resets);
        for (int threads : {2, 3, 4})
            for (int highlight : {0, 1})
                ReadBothWays(text, c.width, c.height, c.every, threads, highlight);
    }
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
    ReadBothWays(text, 40, 8000, 1000, 2, 0);
}

TEST(PageReader, ASmallTextOrOneMarkIsReadOnTheCallingThread) {
    const std::string text = MixedText(3, 50, 4);
    ReadBothWays(text, 20, 50, 4096, 4, 0); // one mark
    AnsiLineMarks marks;
    marks.every = 5;
    MeasureAnsi(text, 65535, &marks);
    ASSERT_GT(marks.offsets.size(), 5u);
    for (std::size_t k = 0; k < marks.offsets.size(); ++k) {
        // Every mark is the first byte of line k * every.
        std::size_t pos = 0;
        for (std::size_t line = 0; line < k * 5; ++line)
            pos = text.find('\n', pos) + 1;
        EXPECT_EQ(marks.offsets[k], pos) << "mark " << k;
    }
}
