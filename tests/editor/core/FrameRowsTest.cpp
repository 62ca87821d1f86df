// The animation bar's row geometry: row heights, the row and drop mark under
// a pixel, and the scroll position that shows a frame.
#include <gtest/gtest.h>

#include "animation/FrameRows.h"

namespace {

struct RowHeightCase {
    const char* name;
    int pageWidth, pageHeight, clientWidth;
    int expected;
};

TEST(FrameRows, RowHeightKeepsTheThumbnailProportions) {
    const RowHeightCase cases[] = {
        {"80 x 24 in 120 pixels", 80, 24, 120, 72},
        {"rounds half up: 24 x 2 x 101 / 80 = 60.6", 80, 24, 101, 61},
        {"rounds down below a half: 24 x 2 x 99 / 80 = 59.4", 80, 24, 99, 59},
        {"tall page", 10, 100, 50, 1000},
        {"no client width", 80, 24, 0, 0},
        {"no page width", 0, 24, 120, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame_rows::RowHeight(c.pageWidth, c.pageHeight, c.clientWidth), c.expected)
            << c.name;
}

TEST(FrameRows, ScrollPageCountsWholeRows) {
    EXPECT_EQ(frame_rows::ScrollPage(300, 72), 4);
    EXPECT_EQ(frame_rows::ScrollPage(71, 72), 0);
    EXPECT_EQ(frame_rows::ScrollPage(300, 0), 0);
}

TEST(FrameRows, RowAtIgnoresPointsBelowTheLastFrame) {
    EXPECT_EQ(frame_rows::RowAt(0, 72, 5), 0);
    EXPECT_EQ(frame_rows::RowAt(71, 72, 5), 0);
    EXPECT_EQ(frame_rows::RowAt(72, 72, 5), 1);
    EXPECT_EQ(frame_rows::RowAt(5 * 72 - 1, 72, 5), 4);
    EXPECT_EQ(frame_rows::RowAt(5 * 72, 72, 5), -1);
    EXPECT_EQ(frame_rows::RowAt(-1, 72, 5), -1);
    EXPECT_EQ(frame_rows::RowAt(10, 0, 5), -1);
}

TEST(FrameRows, DropMarkIsTheNearestBoundaryCappedAtTheFrameCount) {
    struct Case {
        int y, expected;
    } cases[] = {{0, 0}, {35, 0}, {36, 1}, {72 + 40, 2}, {4 * 72 + 36, 5}, {10000, 5}, {-20, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(frame_rows::DropMarkAt(c.y, 72, 5), c.expected) << "y " << c.y;
}

TEST(FrameRows, EnsureVisibleScrollsOnlyWhenTheRowIsOutOfView) {
    struct Case {
        const char* name;
        int index, position, page, expected;
    } cases[] = {
        {"visible stays", 5, 3, 4, 3},
        {"above becomes first", 1, 3, 4, 1},
        {"below becomes last", 10, 3, 4, 7},
        {"just below the page", 7, 3, 4, 4},
        {"a page of nothing still reaches the row", 6, 0, 0, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame_rows::EnsureVisiblePosition(c.index, c.position, c.page), c.expected)
            << c.name;
}

TEST(FrameRows, AutoScrollNearTheEdgesOnly) {
    struct Case {
        int y, expected;
    } cases[] = {{0, -1}, {15, -1}, {16, 0}, {283, 0}, {284, 1}, {299, 1}, {300, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(frame_rows::AutoScrollStep(c.y, 300, 16), c.expected) << "y " << c.y;
}

} // namespace
