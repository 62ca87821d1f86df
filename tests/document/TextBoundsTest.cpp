// The one search over the bytes of an opened text: the first zero byte, and
// the end of the last line a page keeps when it comes before that byte.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "document/TextBounds.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

} // namespace

TEST(TextBounds, FindsTheFirstZeroAndTheLastKeptLineEnd) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string bytes;
        std::size_t firstZero, rowsEnd;
    } cases[] = {
        {"empty", "", npos, npos},
        {"fewer lines than kept", "a\nb", npos, npos},
        {"as many lines as kept", "a\nb\nc", npos, npos},
        {"as many lines, the last ended", "a\nb\nc\n", npos, 5},
        {"more lines than kept", "a\nb\nc\nd\ne", npos, 5},
        {"empty lines count", "\n\n\n\n", npos, 2},
        {"a zero first", "\0a\nb\nc\nd"s, 0, npos},
        {"a zero inside the lines kept", "a\n\0b\nc\nd"s, 2, npos},
        {"a zero just before the last kept line end", "a\nb\nc\0\nd"s, 5, npos},
        {"a zero right after the lines kept", "a\nb\nc\n\0d\ne"s, 6, 5},
        {"a zero far past the lines kept", "a\nb\nc\nd\ne\nf\0g"s, 11, 5},
        // Lines longer than the search's window of 64 KiB.
        {"a zero deep inside a long line", std::string(150000, 'x') + '\0' + "\nb\nc\nd", 150000,
         npos},
        {"a long first line", std::string(200000, 'x') + "\nb\nc\nd", npos, 200004},
        {"a long line past the lines kept, a zero at its end",
         "a\nb\nc\n" + std::string(200000, 'x') + '\0', 200006, 5},
    };
    for (const auto& c : cases) {
        const TextBounds b = FindTextBounds(c.bytes, 3);
        EXPECT_EQ(b.firstZero, c.firstZero) << c.name;
        EXPECT_EQ(b.rowsEnd, c.rowsEnd) << c.name;
    }
}

TEST(TextBounds, AgreesWithSearchingForEachByteApart) {
    // Short lines, zero bytes now and then, limits below, at and above the
    // lines the texts hold.
    std::mt19937 rng(0);
    for (int sample = 0; sample < 2000; ++sample) {
        std::string bytes;
        const int length = static_cast<int>(rng() % 60);
        for (int i = 0; i < length; ++i) {
            const unsigned kind = rng() % 10;
            bytes += kind < 3 ? '\n' : kind == 3 && rng() % 4 == 0 ? '\0' : 'x';
        }
        const int maxRows = 1 + static_cast<int>(rng() % 12);
        const std::size_t zero = bytes.find('\0');
        std::size_t rowsEnd = npos, lf = npos;
        for (int rows = 0; rows < maxRows; ++rows) {
            lf = bytes.find('\n', lf + 1);
            if (lf == npos || lf > zero) break;
            if (rows + 1 == maxRows) rowsEnd = lf;
        }
        const TextBounds b = FindTextBounds(bytes, maxRows);
        ASSERT_EQ(b.firstZero, zero) << "sample " << sample;
        ASSERT_EQ(b.rowsEnd, rowsEnd) << "sample " << sample;
    }
}

TEST(TextBounds, CountLinesTakesLineEndsAndALastLineWithoutOne) {
    const struct {
        const char* name;
        std::string text;
        std::size_t lines;
    } cases[] = {
        {"empty", "", 0},
        {"one line end", "\n", 1},
        {"a line without its end", "abc", 1},
        {"CR LF lines", "a\r\nb\r\n", 2},
        {"the last without its end", "a\r\nb", 2},
        {"empty lines", "\n\n\n", 3},
        {"a lone CR is no line end", "a\rb", 1},
        {"many", std::string(332465, '\n'), 332465},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CountLines(c.text), c.lines) << c.name;
}
