#include <gtest/gtest.h>

#include "charset/CharGridModel.h"
#include "command/ShortcutKey.h"

namespace {

// 6 is the default grid size: 18-pixel cells.
constexpr int k = 18;

CCharGridModel Grid(const std::string& text, int columns = 10, int rows = 10) {
    CCharGridModel grid;
    grid.SetText(text);
    grid.SetClientSize(columns * k, rows * k);
    return grid;
}

TEST(CharGridModel, RowsSplitAtEscAndLineFeed) {
    CCharGridModel grid;
    grid.SetText("ab\x1Bx y");
    ASSERT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Rows()[0], u"ab");
    EXPECT_EQ(grid.Rows()[1], u"x y");
    EXPECT_EQ(grid.MaxRowLength(), 3);

    grid.SetText("a\n\x1B\xA8\x80\xA9\xA5\n");
    ASSERT_EQ(grid.RowCount(), 3) << "the final line feed ends the last row";
    EXPECT_EQ(grid.Rows()[1], u"");
    EXPECT_EQ(grid.Rows()[2], u"\u2588\u2501") << "GBK becomes UTF-16";
    EXPECT_EQ(grid.MaxRowLength(), 2);

    grid.SetText("");
    EXPECT_EQ(grid.MaxRowLength(), 0);
    EXPECT_FALSE(grid.CanHover({0, 0}));
}

TEST(CharGridModel, GridSizeClampsAndSetsCellAndFont) {
    CCharGridModel grid;
    EXPECT_EQ(grid.GridSize(), 6);
    EXPECT_EQ(grid.CellSize(), 18);
    EXPECT_DOUBLE_EQ(grid.FontPoints(), 9.0);
    struct Case {
        int asked, size, cell;
    };
    for (const Case& c : {Case{2, 3, 12}, Case{3, 3, 12}, Case{17, 17, 40}, Case{30, 30, 66},
                          Case{31, 30, 66}, Case{-5, 3, 12}}) {
        grid.SetGridSize(c.asked);
        EXPECT_EQ(grid.GridSize(), c.size) << c.asked;
        EXPECT_EQ(grid.CellSize(), c.cell) << c.asked;
    }
}

TEST(CharGridModel, HitTestFindsOnlyCharactersThatAreNotSpaces) {
    const auto grid = Grid("ab\x1Bx y");
    struct Case {
        int x, y;
        bool hit;
        GridCell cell;
    };
    const Case cases[] = {
        {1, 1, true, {0, 0}},
        {k, 1, true, {0, 0}}, // (x - 1) / k
        {k + 1, 1, true, {1, 0}},
        {2 * k + 1, 1, false, {}}, // past "ab"
        {1, k + 1, true, {0, 1}},
        {k + 5, k + 5, false, {}}, // the space
        {2 * k + 5, k + 5, true, {2, 1}},
        {1, 2 * k + 1, false, {}}, // no third row
        {-3, 5, false, {}},
    };
    for (const Case& c : cases) {
        const auto cell = grid.CellAt(c.x, c.y);
        ASSERT_EQ(cell.has_value(), c.hit) << c.x << "," << c.y;
        if (c.hit) {
            EXPECT_EQ(*cell, c.cell) << c.x << "," << c.y;
        }
    }
}

TEST(CharGridModel, HitTestCountsTheScrolledCells) {
    auto grid = Grid("abcdefghij\x1B"
                     "0123456789\x1Bklmnopqrst",
                     4, 1);
    EXPECT_EQ(grid.MaxScrollX(), 6);
    EXPECT_EQ(grid.MaxScrollY(), 2);
    ASSERT_TRUE(grid.ScrollToX(3));
    ASSERT_TRUE(grid.ScrollToY(2));
    EXPECT_EQ(grid.CharAt(*grid.CellAt(1, 1)), u'n');
    EXPECT_TRUE(grid.ScrollToX(99));
    EXPECT_EQ(grid.ScrollX(), 6) << "clamped to the last page";
    EXPECT_FALSE(grid.ScrollToX(99)) << "already there";
}

TEST(CharGridModel, ScrollRequestsAndWheel) {
    std::string text;
    for (int i = 0; i < 30; ++i)
        text += "ab\x1B";
    auto grid = Grid(text, 2, 5); // 31 rows, 5 a page
    using S = CCharGridModel::Scroll;
    EXPECT_TRUE(grid.ScrollRequest(false, S::LineDown));
    EXPECT_EQ(grid.ScrollY(), 1);
    grid.ScrollRequest(false, S::PageDown);
    EXPECT_EQ(grid.ScrollY(), 6);
    grid.ScrollRequest(false, S::Bottom);
    EXPECT_EQ(grid.ScrollY(), 26);
    EXPECT_FALSE(grid.ScrollRequest(false, S::PageDown));
    grid.ScrollRequest(false, S::PageUp);
    EXPECT_EQ(grid.ScrollY(), 21);
    grid.ScrollRequest(false, S::Top);
    EXPECT_EQ(grid.ScrollY(), 0);
    EXPECT_FALSE(grid.ScrollRequest(false, S::LineUp));

    // Two lines a notch while the page holds two; a page a notch otherwise.
    EXPECT_TRUE(grid.Wheel(false, -1, 2));
    EXPECT_EQ(grid.ScrollY(), 2);
    grid.Wheel(false, -1, 6);
    EXPECT_EQ(grid.ScrollY(), 7);
    grid.Wheel(false, -1, 0);
    EXPECT_EQ(grid.ScrollY(), 12);
    grid.Wheel(false, 2, 2);
    EXPECT_EQ(grid.ScrollY(), 8);
    EXPECT_FALSE(grid.Wheel(true, -1, 2)) << "rows of two fit the page";
}

TEST(CharGridModel, ArrowKeysMoveTheHoverAndClampToTheRow) {
    auto grid = Grid("abcd\x1Bxy\x1B\x1Bz");
    using R = CCharGridModel::KeyResult;
    struct Step {
        int key;
        bool hover;
        GridCell cell;
    };
    const Step steps[] = {
        {vk::Home, true, {0, 0}},  {vk::Right, true, {1, 0}}, {vk::Right, true, {2, 0}},
        {vk::Right, true, {3, 0}}, {vk::Right, true, {3, 0}}, // end of "abcd"
        {vk::Down, true, {1, 1}},                             // clamped to "xy"
        {vk::Up, true, {1, 0}},    {vk::Up, true, {1, 0}},    // top row
        {vk::Down, true, {1, 1}},  {vk::Down, false, {}},     // the empty row
        {vk::Down, true, {0, 3}},  {vk::Down, true, {0, 3}},  // last row
        {vk::Prior, true, {0, 3}}, {vk::Left, true, {0, 3}},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(grid.KeyDown(s.key), R::Moved) << s.key;
        ASSERT_EQ(grid.Hover().has_value(), s.hover) << s.key;
        if (s.hover) {
            EXPECT_EQ(*grid.Hover(), s.cell) << s.key;
        }
    }
}

TEST(CharGridModel, KeysStepOverSpaces) {
    auto grid = Grid("a b");
    grid.KeyDown(vk::Home);
    grid.KeyDown(vk::Right);
    EXPECT_FALSE(grid.Hover()) << "a space cannot be hovered";
    grid.KeyDown(vk::Right);
    ASSERT_TRUE(grid.Hover());
    EXPECT_EQ(*grid.Hover(), (GridCell{2, 0}));
}

TEST(CharGridModel, EnterInsertsOnlyWithAHover) {
    auto grid = Grid("ab");
    using R = CCharGridModel::KeyResult;
    EXPECT_EQ(grid.KeyDown(vk::Return), R::Ignored);
    grid.KeyDown(vk::Right);
    EXPECT_EQ(grid.KeyDown(vk::Return), R::Insert);
    EXPECT_EQ(grid.KeyDown(vk::Numpad0), R::Insert);
    EXPECT_EQ(grid.KeyDown(91), R::Ignored) << "left Windows key";
    EXPECT_EQ(grid.KeyDown('Q'), R::Ignored);
}

TEST(CharGridModel, SizeKeys) {
    auto grid = Grid("ab");
    using R = CCharGridModel::KeyResult;
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(grid.KeyDown(i % 2 ? vk::Add : 0xBB), R::Resized);
    EXPECT_EQ(grid.GridSize(), 30);
    EXPECT_EQ(grid.CellSize(), 66);
    grid.KeyDown(vk::Divide);
    EXPECT_EQ(grid.GridSize(), 6);
    grid.KeyDown(vk::Subtract);
    grid.KeyDown(0xBD);
    EXPECT_EQ(grid.GridSize(), 4);
}

TEST(CharGridModel, KeysScrollTheHoverIntoView) {
    // One row of 30 characters, 6 columns a page.
    auto grid = Grid("abcdefghijklmnopqrstuvwxyz0123", 6, 1);
    grid.KeyDown(vk::Home);
    for (int i = 0; i < 5; ++i)
        grid.KeyDown(vk::Right);
    EXPECT_EQ(grid.ScrollX(), 0) << "column 5 is still visible";
    grid.KeyDown(vk::Right);
    EXPECT_EQ(grid.ScrollX(), 4) << "column 6 stands a third of the page from the left";
    grid.KeyDown(vk::Home);
    EXPECT_EQ(grid.ScrollX(), 0);
    EXPECT_EQ(*grid.Hover(), (GridCell{0, 0}));
}

TEST(CharGridModel, NewTextClearsHoverAndChoice) {
    auto grid = Grid("ab");
    grid.KeyDown(vk::Home);
    grid.SetChosen(GridCell{1, 0});
    grid.SetText("cd");
    EXPECT_FALSE(grid.Hover());
    EXPECT_FALSE(grid.Chosen());
}

} // namespace
