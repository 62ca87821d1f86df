#include <gtest/gtest.h>

#include "input/CanvasLayout.h"
#include "input/FontApply.h"
#include "InputHelpers.h"

using namespace inputtest;

namespace {

struct LayoutCase {
    const char* name;
    CanvasLayoutInput in;
    int expect;
};

TEST(CanvasLayout, CellWidthPerMode) {
    const LayoutCase cases[] = {
        {"fit window takes the tighter of the two", {0, 560, 336, 80, 24, 80, 6}, 7},
        {"fit window limited by the height", {0, 1200, 336, 80, 24, 80, 6}, 7},
        {"fit window limited by the width", {0, 400, 2000, 80, 24, 80, 6}, 5},
        {"fit window never below one pixel", {0, 30, 30, 80, 24, 80, 6}, 1},
        {"fit width ignores the height", {1, 800, 10, 80, 24, 80, 6}, 10},
        {"fit width with a narrow window is one pixel", {1, 40, 500, 80, 24, 80, 6}, 1},
        {"fixed columns divides by the column count", {2, 800, 10, 512, 24, 40, 6}, 20},
        {"fixed columns never below one pixel", {2, 30, 10, 80, 24, 80, 6}, 1},
        {"fixed columns survives a zero count", {2, 300, 10, 80, 24, 0, 6}, 300},
        {"fixed cell size takes FixGridSize", {3, 10, 10, 80, 24, 80, 13}, 13},
        {"an unknown mode is one pixel", {7, 800, 600, 80, 24, 80, 6}, 1},
        {"a page without columns leaves the layout alone", {0, 800, 600, 0, 24, 80, 6}, 0},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(CanvasCellWidth(c.in), c.expect) << c.name;
}

TEST(CanvasLayout, ScrollExtent) {
    struct Case {
        const char* name;
        int mode, w, h, cell;
        int expectW, expectH;
    };
    const Case cases[] = {
        {"fit window scrolls over the page at cell width 1", 0, 80, 24, 7, 80, 48},
        {"fit width", 1, 80, 24, 7, 560, 336},
        {"fixed columns", 2, 100, 10, 3, 300, 60},
        {"fixed cell size", 3, 512, 65535, 8, 4096, 1048560},
    };
    for (const Case& c : cases) {
        CanvasExtent e = CanvasScrollExtent(c.mode, c.w, c.h, c.cell);
        EXPECT_EQ(e.width, c.expectW) << c.name;
        EXPECT_EQ(e.height, c.expectH) << c.name;
    }
}

TEST(FontApply, WidensToWholeCharactersAndIsOneStep) {
    CAnsiPage page;
    page.Resize(6, 2);
    Fill(page, {"a" + kZhong + "b" + kWen, "abcdef"});
    // Columns 2..4 cut both characters of row 0 in half.
    CellRect changed = ApplyFontToRect(page, CellRect::Cells(2, 0, 4, 1), 3, 0, 0);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(page.Attr(c, 0).font, (c >= 1) ? 3 : 1) << "row 0 column " << c;
        EXPECT_EQ(page.Attr(c, 1).font, (c >= 2 && c <= 4) ? 3 : 1) << "row 1 column " << c;
    }
    EXPECT_EQ(changed, CellRect::Cells(1, 0, 5, 1));
    EXPECT_EQ(page.UndoLog().StepCount(), 1);
    page.UndoLog().Undo();
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(page.Attr(c, r).font, 1) << c << "," << r;
}

TEST(FontApply, ClampsIntoThePage) {
    CAnsiPage page;
    page.Resize(3, 1);
    CellRect changed = ApplyFontToRect(page, CellRect::Cells(-5, -5, 10, 10), 4, 0, 0);
    EXPECT_EQ(changed, CellRect::Cells(0, 0, 2, 0));
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(page.Attr(c, 0).font, 4);
}

} // namespace
