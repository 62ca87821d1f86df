// Lifting a block off a page, placing it back clipped, and blanking cells,
// with double-byte characters cut at the edges.
#include <gtest/gtest.h>

#include "../../page/PageHelpers.h"
#include "clipboard/ClipBlock.h"
#include "page/UndoLog.h"

namespace {

// "一" in GBK.
const std::string kYi = "\xD2\xBB";

std::string BlockRow(const CClipBlock& b, int row) {
    return std::string(reinterpret_cast<const char*>(b.bytes.data()) + row * b.Width(),
                       static_cast<std::size_t>(b.Width()));
}

} // namespace

TEST(ClipBlock, CollectBlanksHalvesCutByEitherEdge) {
    CAnsiPage page;
    page.Resize(8, 2);
    PutText(page, 0, 0, "a" + kYi + "b" + kYi + "c");
    struct Case {
        const char* name;
        CellRect rect;
        std::string bytes;
    } cases[] = {
        {"whole characters", CellRect{1, 0, 2, 0}, kYi},
        {"left edge on a trail", CellRect{2, 0, 3, 0}, " b"},
        {"right edge on a lead", CellRect{3, 0, 4, 0}, "b "},
        {"both edges cut", CellRect{2, 0, 4, 0}, " b "},
        {"one column of a lead", CellRect{1, 0, 1, 0}, " "},
        {"one column of a trail", CellRect{2, 0, 2, 0}, " "},
        {"one column of a letter", CellRect{3, 0, 3, 0}, "b"},
    };
    for (const Case& c : cases) {
        const CClipBlock b = CClipBlock::Collect(page, c.rect);
        EXPECT_EQ(b.widthMinus1, c.rect.right - c.rect.left) << c.name;
        EXPECT_EQ(BlockRow(b, 0), c.bytes) << c.name;
    }
}

TEST(ClipBlock, CollectKeepsAttributesOfEveryCell) {
    CAnsiPage page;
    page.Resize(4, 3);
    PutText(page, 1, 1, "xy", Colours(2, 5, 1));
    const CClipBlock b = CClipBlock::Collect(page, CellRect{1, 1, 2, 2});
    ASSERT_EQ(b.attrs.size(), 4u);
    EXPECT_EQ(b.attrs[0], Colours(2, 5, 1));
    EXPECT_EQ(b.attrs[1], Colours(2, 5, 1));
    EXPECT_EQ(b.attrs[2], CellAttr());
    EXPECT_EQ(BlockRow(b, 0), "xy");
    EXPECT_EQ(BlockRow(b, 1), "  ");
}

TEST(ClipBlock, PlaceClipsAtEveryEdge) {
    CAnsiPage source;
    source.Resize(3, 3);
    PutText(source, 0, 0, "abc");
    PutText(source, 0, 1, "def");
    PutText(source, 0, 2, "ghi");
    const CClipBlock b = CClipBlock::Collect(source, CellRect{0, 0, 2, 2});

    struct Case {
        const char* name;
        int x, y;
        std::string rows[4];
    } cases[] = {
        {"bottom-right corner", 3, 2, {"     ", "     ", "   ab"}},
        {"off the top-left", -1, -2, {"hi   ", "     ", "     "}},
        {"wholly outside", 9, 9, {"     ", "     ", "     "}},
    };
    for (const Case& c : cases) {
        CAnsiPage page;
        page.Resize(5, 3);
        page.UndoLog().BeginStep(0, 0);
        b.Place(page, c.x, c.y);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(RowText(page, row), c.rows[row]) << c.name << " row " << row;
    }
}

TEST(ClipBlock, LeadByteNeverLandsAloneInTheLastColumn) {
    CAnsiPage source;
    source.Resize(4, 1);
    PutText(source, 0, 0, "x" + kYi + "z");
    // "x" and the whole character: its trail completes the lead before it.
    const CClipBlock whole = CClipBlock::Collect(source, CellRect{0, 0, 2, 0});
    // Just "x" and the lead half, which Collect blanks.
    CClipBlock leadLast;
    leadLast.widthMinus1 = 1;
    leadLast.heightMinus1 = 0;
    leadLast.attrs.assign(2, CellAttr());
    leadLast.bytes = {'x', 0xD2};

    CAnsiPage page;
    page.Resize(4, 1);
    PutText(page, 0, 0, "pqrs");
    page.UndoLog().BeginStep(0, 0);
    leadLast.Place(page, 2, 0);
    EXPECT_EQ(RowText(page, 0), "pqxs") << "the lead byte would have no trail";

    page.UndoLog().BeginStep(0, 0);
    whole.Place(page, 1, 0);
    EXPECT_EQ(RowText(page, 0), "px" + kYi) << "a trail completing its character is written";
}

TEST(ClipBlock, PlaceIsOneUndoableStep) {
    CAnsiPage page;
    page.Resize(4, 2);
    PutText(page, 0, 0, "abcd");
    const CClipBlock b = CClipBlock::Collect(page, CellRect{0, 0, 1, 0});
    page.UndoLog().BeginStep(0, 0);
    const CellRect covered = b.Place(page, 2, 1);
    EXPECT_EQ(covered.top, 1);
    EXPECT_EQ(covered.left, 2);
    EXPECT_EQ(RowText(page, 1), "  ab");
    page.UndoLog().Undo();
    EXPECT_EQ(RowText(page, 1), "    ");
    EXPECT_EQ(RowText(page, 0), "abcd");
}

TEST(ClipBlock, EraseTakesTheOuterHalvesToo) {
    CAnsiPage page;
    page.Resize(7, 1);
    PutText(page, 0, 0, kYi + "ab" + kYi + "c", Colours(1, 2));
    page.UndoLog().BeginStep(0, 0);
    const CellRect blanked = EraseCells(page, CellRect{1, 0, 4, 0}, 0);
    EXPECT_EQ(RowText(page, 0), "      c");
    EXPECT_EQ(blanked.left, 0);
    EXPECT_EQ(blanked.right, 5);
    EXPECT_EQ(page.Attr(0, 0), CellAttr::Reset(0));
    page.UndoLog().Undo();
    EXPECT_EQ(RowText(page, 0), kYi + "ab" + kYi + "c");
    EXPECT_EQ(page.Attr(5, 0), Colours(1, 2));
}
