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
        // A 512 x 200 page in 1000 x 700: the formula gives 1, the minimum wins.
        {"fit window keeps its formula above the minimum", {0, 560, 336, 80, 24, 80, 6, 6}, 7},
        {"fit window never below the minimum", {0, 1000, 700, 512, 200, 80, 6, 6}, 6},
        {"the minimum is fit window's alone", {1, 1000, 700, 512, 200, 80, 6, 6}, 1},
        {"zoom adds whole pixels to fit window", {0, 560, 336, 80, 24, 80, 6, 0, 3}, 10},
        {"zoom starts from the minimum", {0, 1000, 700, 512, 200, 80, 6, 6, 2}, 8},
        {"zoom out of fit width", {1, 800, 10, 80, 24, 80, 6, 0, -4}, 6},
        {"zoom in fixed columns", {2, 800, 10, 512, 24, 40, 6, 0, 1}, 21},
        {"zoom in fixed cell size", {3, 10, 10, 80, 24, 80, 13, 0, 5}, 18},
        {"zoom out stops at one pixel", {3, 10, 10, 80, 24, 80, 13, 0, -50}, 1},
        {"zoom in stops at the largest cell", {3, 10, 10, 80, 24, 80, 13, 0, 500}, 64},
    };
    for (const LayoutCase& c : cases)
        EXPECT_EQ(CanvasCellWidth(c.in), c.expect) << c.name;
}

TEST(CanvasLayout, ScrollExtent) {
    struct Case {
        const char* name;
        int w, h, cell;
        int expectW, expectH;
    };
    const Case cases[] = {
        {"a page of 80 x 24 at 7 pixels", 80, 24, 7, 560, 336},
        {"a page of 100 x 10 at 3 pixels", 100, 10, 3, 300, 60},
        {"the tallest page at 8 pixels", 512, 65535, 8, 4096, 1048560},
        {"a 512 x 200 page at the fit minimum", 512, 200, 6, 3072, 2400},
    };
    for (const Case& c : cases) {
        CanvasExtent e = CanvasScrollExtent(c.w, c.h, c.cell);
        EXPECT_EQ(e.width, c.expectW) << c.name;
        EXPECT_EQ(e.height, c.expectH) << c.name;
    }
}

TEST(CanvasLayout, ClampZoomKeepsTheZoomedWidthInBounds) {
    struct Case {
        int base, zoom, expect;
    };
    const Case cases[] = {{6, 0, 0}, {6, 3, 3}, {6, -5, -5}, {6, -6, -5},
                          {6, 100, 58}, {64, 1, 0}, {1, -1, 0}, {0, 2, 2},
                          {300, 1, 0}, {300, -10, -10}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampZoom(c.base, c.zoom), c.expect) << c.base << " " << c.zoom;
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
