#include <gtest/gtest.h>

#include "page/CellRect.h"

namespace {

TEST(CellRect, CornersInEitherOrder) {
    EXPECT_EQ(CellRect::Cells(5, 3, 1, 2), (CellRect{1, 2, 5, 3}));
    EXPECT_EQ(CellRect::Cell(4, 7), (CellRect{4, 7, 4, 7}));
}

TEST(CellRect, SizesAndEmptiness) {
    struct Row {
        const char* name;
        CellRect r;
        bool empty;
        int width, height;
    } rows[] = {
        {"default is empty", CellRect{}, true, 0, 0},
        {"one cell", CellRect::Cell(0, 0), false, 1, 1},
        {"columns 2..5 of row 1", CellRect{2, 1, 5, 1}, false, 4, 1},
        {"right left of left", CellRect{3, 0, 2, 4}, true, 0, 0},
        {"bottom above top", CellRect{0, 4, 9, 3}, true, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.r.IsEmpty(), row.empty) << row.name;
        EXPECT_EQ(row.r.Width(), row.width) << row.name;
        EXPECT_EQ(row.r.Height(), row.height) << row.name;
    }
}

TEST(CellRect, ContainsTakesColumnThenRow) {
    const CellRect r{2, 10, 3, 11}; // columns 2..3, rows 10..11
    EXPECT_TRUE(r.Contains(2, 10));
    EXPECT_TRUE(r.Contains(3, 11));
    EXPECT_FALSE(r.Contains(10, 2)) << "(row, column) order would answer true here";
    EXPECT_FALSE(r.Contains(4, 10));
}

TEST(CellRect, UnitedIgnoresEmptySides) {
    const CellRect a{1, 1, 2, 2}, b{5, 0, 6, 1};
    EXPECT_EQ(a.United(b), (CellRect{1, 0, 6, 2}));
    EXPECT_EQ(a.United(CellRect{}), a);
    EXPECT_EQ(CellRect{}.United(b), b);
    EXPECT_TRUE(CellRect{}.United(CellRect{}).IsEmpty());
}

TEST(CellRect, IntersectedIsEmptyWhenApart) {
    const CellRect a{0, 0, 4, 4};
    EXPECT_EQ(a.Intersected(CellRect{3, 2, 9, 9}), (CellRect{3, 2, 4, 4}));
    EXPECT_TRUE(a.Intersected(CellRect{5, 0, 6, 4}).IsEmpty());
    EXPECT_TRUE(a.Intersected(CellRect{}).IsEmpty());
}

} // namespace
