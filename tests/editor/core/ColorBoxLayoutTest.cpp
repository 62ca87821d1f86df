// The colour box's geometry without a widget: which swatch a point lies
// over in both layouts, where swatches and frames are drawn, and where the
// bars put their children.
#include <gtest/gtest.h>

#include "tools/ColorBoxLayout.h"
#include "tools/ToolboxLayout.h"

using namespace color_box;

namespace {

struct HitCase {
    const char* name;
    BoxOrientation o;
    int x, y;
    bool hit;
    int row, column, palette;
};

class ColorBoxHit : public ::testing::TestWithParam<HitCase> {};

TEST_P(ColorBoxHit, FindsTheCellUnderThePoint) {
    const HitCase& c = GetParam();
    Cell cell;
    cell.row = cell.column = cell.palette = -99;
    ASSERT_EQ(HitTest(c.o, c.x, c.y, &cell), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(cell.row, c.row);
    EXPECT_EQ(cell.column, c.column);
    EXPECT_EQ(cell.palette, c.palette);
}

constexpr auto H = BoxOrientation::Horizontal;
constexpr auto V = BoxOrientation::Vertical;

INSTANTIATE_TEST_SUITE_P(
    ColorBox, ColorBoxHit,
    ::testing::Values(HitCase{"hIndicatorIsNoCell", H, 20, 20, false, 0, 0, 0},
                      HitCase{"hFirstSwatch", H, 40, 5, true, 0, 0, 0},
                      HitCase{"hLeftEdgeTruncatesIntoTheFirstColumn", H, 34, 5, true, 0, 0, 0},
                      HitCase{"hJustLeftOfTheEdge", H, 33, 5, false, 0, 0, 0},
                      HitCase{"hSecondRowBright", H, 37 + 18 * 3, 20, true, 1, 3, 11},
                      HitCase{"hRowZeroNoColour", H, 37 + 18 * 8, 4, true, 0, 8, kNoColour},
                      HitCase{"hRowOneNoColour", H, 37 + 18 * 8, 30, true, 1, 8, kNoColour},
                      HitCase{"hPastTheNinthColumn", H, 35 + 18 * 9, 4, false, 0, 0, 0},
                      HitCase{"hBelowTheSecondRow", H, 60, 36, false, 0, 0, 0},
                      HitCase{"vIndicatorIsNoCell", V, 10, 10, false, 0, 0, 0},
                      HitCase{"vFirstSwatch", V, 5, 40, true, 0, 0, 0},
                      HitCase{"vEntry8IsBrightBlackNotNoColour", V, 3 + 18 + 2, 40, true, 1, 0, 8},
                      HitCase{"vLastSwatch", V, 30, 37 + 18 * 7 + 5, true, 1, 7, 15},
                      HitCase{"vMinusOneStillHits", V, -1, 40, true, 0, 0, 0},
                      HitCase{"vLeftOfMinusOne", V, -2, 40, false, 0, 0, 0},
                      HitCase{"vPastTheEighthRow", V, 5, 35 + 18 * 8, false, 0, 0, 0},
                      HitCase{"vRightOfTheSecondColumn", V, 36, 40, false, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColorBox, HorizontalCellsHoldThePaletteThenANoColourCellPerRow) {
    const std::vector<Cell> cells = Cells(H);
    ASSERT_EQ(cells.size(), 18u);
    EXPECT_EQ(cells[0].swatch, (PixelRect{37, 3, 12, 12}));
    EXPECT_EQ(cells[9 + 7].swatch, (PixelRect{37 + 18 * 7, 21, 12, 12}));
    EXPECT_EQ(cells[9 + 7].palette, 15);
    EXPECT_EQ(cells[8].palette, kNoColour);
    EXPECT_EQ(cells[17].palette, kNoColour);
    for (const Cell& c : cells) {
        Cell hit;
        ASSERT_TRUE(HitTest(H, c.swatch.x + 6, c.swatch.y + 6, &hit));
        EXPECT_EQ(hit.palette, c.palette) << "the centre of every swatch hits it";
        EXPECT_TRUE(ControlRect(H).Contains(c.swatch.Right() - 1, c.swatch.Bottom() - 1));
    }
}

TEST(ColorBox, VerticalCellsAreTwoColumnsOfEight) {
    const std::vector<Cell> cells = Cells(V);
    ASSERT_EQ(cells.size(), 16u);
    for (const Cell& c : cells) {
        EXPECT_NE(c.palette, kNoColour);
        Cell hit;
        ASSERT_TRUE(HitTest(V, c.swatch.x + 6, c.swatch.y + 6, &hit));
        EXPECT_EQ(hit.palette, c.palette);
        EXPECT_TRUE(ControlRect(V).Contains(c.swatch.Right() - 1, c.swatch.Bottom() - 1));
    }
    EXPECT_EQ(CellAt(V, 1, 7).swatch, (PixelRect{21, 37 + 18 * 7, 12, 12}));
}

TEST(ColorBox, IndicatorSquaresOverlapWithTheForegroundOnTop) {
    EXPECT_EQ(IndicatorFrame(H), PixelRect::Corners(1, 2, 31, 33));
    EXPECT_EQ(BackgroundSquare(H), PixelRect::Corners(13, 14, 25, 26));
    EXPECT_EQ(ForegroundSquare(H), PixelRect::Corners(6, 7, 18, 19));
    EXPECT_EQ(IndicatorFrame(V), PixelRect::Corners(2, 1, 33, 31));
    for (BoxOrientation o : {H, V}) {
        EXPECT_TRUE(IndicatorFrame(o).Contains(BackgroundSquare(o).x, BackgroundSquare(o).y));
        EXPECT_TRUE(IndicatorFrame(o).Contains(BackgroundSquare(o).Right() - 1,
                                               BackgroundSquare(o).Bottom() - 1));
        Cell none;
        EXPECT_FALSE(HitTest(o, ForegroundSquare(o).x + 2, ForegroundSquare(o).y + 2, &none));
    }
}

TEST(ColorBox, HoverFramesSitAroundTheSwatch) {
    const Cell c = CellAt(H, 1, 2);
    EXPECT_EQ(HoverInner(c), (PixelRect{c.swatch.x - 1, c.swatch.y - 1, 15, 15}));
    EXPECT_EQ(HoverOuter(c), (PixelRect{c.swatch.x - 3, c.swatch.y - 3, 18, 18}));
}

TEST(ColorBoxBar, HorizontalLayoutFollowsTheSampleLength) {
    const BarLayout l = LayoutBar(H, 7, 0); // "示例ABC" is 7 bytes in GBK
    EXPECT_EQ(l.sample, PixelRect::Corners(5, 6, 57, 37));
    EXPECT_EQ(l.palette, (PixelRect{60, 4, 200, 36}));
    EXPECT_EQ(l.toolbar, (PixelRect{262, 11, 106, 30}));
    EXPECT_EQ(l.height, 44);
    EXPECT_GE(l.width, l.toolbar.Right());
    const BarLayout bare = LayoutBar(H, 0, 0);
    EXPECT_TRUE(bare.sample.IsEmpty());
    EXPECT_EQ(bare.palette, (PixelRect{5, 4, 200, 36}));
    EXPECT_EQ(bare.toolbar.x, 207);
}

TEST(ColorBoxBar, VerticalLayoutStacksTheChildren) {
    const BarLayout l = LayoutBar(V, 7, 10); // five characters, each with its space
    EXPECT_EQ(l.sample, PixelRect::Corners(6, 5, 37, 73));
    EXPECT_EQ(l.palette, (PixelRect{4, 75, 36, 179}));
    EXPECT_EQ(l.toolbar, (PixelRect{3, 261, 40, 106}));
    EXPECT_LT(l.width, l.height);
    EXPECT_GE(l.height, l.toolbar.Bottom());
    EXPECT_EQ(LayoutBar(V, 0, 0).palette, (PixelRect{4, 5, 36, 179}));
}

TEST(ColorBoxBar, VerticalSampleSpacesEveryCharacter) {
    EXPECT_EQ(VerticalSample("示例AB"), "示 例 A B ");
    EXPECT_EQ(VerticalSample(""), "");
}

TEST(Toolbox, BothLayoutsKeepTheirChildrenInsideAndApart) {
    for (bool tall : {true, false}) {
        const ToolboxLayout l = LayoutToolbox(tall);
        const PixelRect bar{0, 0, l.width, l.height};
        for (const PixelRect& r : {l.tools, l.separator, l.charTools, l.penChar}) {
            EXPECT_TRUE(bar.Contains(r.x, r.y)) << tall;
            EXPECT_LE(r.Right(), l.width + 2) << tall; // the tall toolbar's edit box ends at 53
            EXPECT_LE(r.Bottom(), l.height + 2) << tall;
        }
        EXPECT_EQ(tall, l.height > l.width);
        // Ten buttons of 25 pixels: five rows of two, or one row.
        EXPECT_EQ(10 / l.toolColumns * 25, l.tools.height == 30 ? 25 : l.tools.height);
    }
    EXPECT_EQ(LayoutToolbox(true).penChar, (PixelRect{4, 167, 49, 20}));
    EXPECT_EQ(LayoutToolbox(false).penChar, (PixelRect{318, 8, 38, 20}));
}

} // namespace
