#include <gtest/gtest.h>

#include "page/AnsiPage.h"
#include "page/BlinkRuns.h"

void PrintTo(const CellRect& r, std::ostream* os) {
    *os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// A 12 x 3 page from rows of text; 'B' marks the blinking cells in `blink`.
void Fill(CAnsiPage& page, const std::vector<std::string>& text,
          const std::vector<std::string>& blink) {
    page.Resize(12, 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 12; ++column) {
            CellAttr a = CellAttr::Reset(0);
            a.blink = blink[row][column] == 'B';
            page.SetCell(column, row, static_cast<std::uint8_t>(text[row][column]), a);
        }
}

const std::string kPlain = "abcdefghijkl";
// "\xd2\xbb" is one double-byte character, lead then trail.
const std::string kWide = "ab\xd2\xbb" "cd\xd2\xbb\xd2\xbb" "ef";

TEST(BlinkRuns, OneRectanglePerRunWidenedToWholeCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::string blink;
        CellRect area;
        std::vector<CellRect> runs;
    } cases[] = {
        {"nothing blinks", kPlain, "............", {0, 0, 11, 2}, {}},
        {"one run", kPlain, "..BBB.......", {0, 0, 11, 2}, {{2, 1, 4, 1}}},
        {"two runs on a row", kPlain, "B..BB......B", {0, 0, 11, 2},
         {{0, 1, 0, 1}, {3, 1, 4, 1}, {11, 1, 11, 1}}},
        {"a blinking trail takes its lead", kWide, "...B........", {0, 0, 11, 2},
         {{2, 1, 3, 1}}},
        {"a blinking lead takes its trail", kWide, "..B.........", {0, 0, 11, 2},
         {{2, 1, 3, 1}}},
        {"widened ends that meet make one run", kWide, "......B.B...", {0, 0, 11, 2},
         {{6, 1, 9, 1}}},
        {"only the area", kPlain, "BBBBBBBBBBBB", {4, 0, 6, 2}, {{4, 1, 6, 1}}},
        {"an area past the page is clipped", kPlain, "..........BB", {8, -5, 40, 9},
         {{10, 1, 11, 1}}},
        {"an area outside the page", kPlain, "BBBBBBBBBBBB", {20, 0, 30, 2}, {}},
    };
    for (const Case& c : cases) {
        CAnsiPage page;
        Fill(page, {kPlain, c.text, kPlain}, {"............", c.blink, "............"});
        EXPECT_EQ(BlinkRuns(page, c.area), c.runs) << c.name;
        EXPECT_EQ(HasBlinkingCell(page, c.area), !c.runs.empty()) << c.name;
    }
}

TEST(BlinkRuns, RowsAreKeptApartAndInOrder) {
    CAnsiPage page;
    Fill(page, {kPlain, kPlain, kPlain}, {"BB..........", "............", "..........BB"});
    EXPECT_EQ(BlinkRuns(page, {0, 0, 11, 2}),
              (std::vector<CellRect>{{0, 0, 1, 0}, {10, 2, 11, 2}}));
    CAnsiPage empty;
    EXPECT_TRUE(BlinkRuns(empty, {0, 0, 11, 2}).empty());
    EXPECT_FALSE(HasBlinkingCell(empty, {0, 0, 11, 2}));
}

} // namespace
