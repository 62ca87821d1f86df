#include <gtest/gtest.h>

#include "../common/AllowedWorkers.h"
#include "PageHelpers.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace {

TEST(CellColours, TextAndBackgroundRules) {
    struct Case {
        const char* name;
        CellAttr attr;
        std::uint32_t text;
        std::uint32_t background;
    };
    CellAttr plain = Colours(1, 4);
    CellAttr bold = Colours(1, 4, 1);
    CellAttr reversed = bold;
    reversed.reverse = 1;
    CellAttr inverted = Colours(1, 4);
    inverted.inverted = 1;
    CellAttr invertedOnWhite = Colours(2, 7);
    invertedOnWhite.inverted = 1;
    CellAttr reversedInverted = Colours(7, 0);
    reversedInverted.reverse = 1;
    reversedInverted.inverted = 1;
    const Case cases[] = {
        {"plain", plain, 0x800000, 0x000080},
        {"bold brightens the foreground only", bold, 0xFF0000, 0x000080},
        {"reverse swaps and is never bright", reversed, 0x000080, 0x800000},
        {"inverted on a dark background", inverted, 0x000000, 0xC0C0C0},
        {"inverted on white", invertedOnWhite, 0xC0C0C0, 0x000000},
        {"inverted follows the effective background", reversedInverted, 0xC0C0C0, 0x000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextColour(c.attr), c.text) << c.name;
        EXPECT_EQ(BackgroundColour(c.attr), c.background) << c.name;
    }
}

TEST(CellAttrStorage, PackingKeepsEveryValidValueAndClampsTheRest) {
    for (int fg = 0; fg < 8; ++fg)
        for (int font = 0; font <= 4; ++font)
            for (int flags = 0; flags < 32; ++flags) {
                CellAttr a;
                a.foreground = fg;
                a.background = 7 - fg;
                a.font = font;
                a.blink = flags & 1;
                a.underline = (flags >> 1) & 1;
                a.reverse = (flags >> 2) & 1;
                a.bold = (flags >> 3) & 1;
                a.inverted = (flags >> 4) & 1;
                ASSERT_EQ(CAnsiPage::Unpack(CAnsiPage::Pack(a)), a);
            }
    CellAttr wild;
    wild.foreground = 99;
    wild.background = -3;
    wild.font = 17;
    wild.blink = 5;
    CellAttr back = CAnsiPage::Unpack(CAnsiPage::Pack(wild));
    EXPECT_EQ(back.foreground, 7);
    EXPECT_EQ(back.background, 0);
    EXPECT_EQ(back.font, 4);
    EXPECT_EQ(back.blink, 1);
}

TEST(AnsiPage, ResizeKeepsOverlapAndFillsWithTheDefault) {
    CAnsiPage page;
    EXPECT_FALSE(page.HasRows());
    page.Resize(4, 2);
    PutText(page, 0, 0, "abcd", Colours(1, 2));
    PutText(page, 0, 1, "efgh");
    page.Resize(6, 3, CellAttr::Reset(1));
    EXPECT_EQ(RowText(page, 0), "abcd  ");
    EXPECT_EQ(RowText(page, 1), "efgh  ");
    EXPECT_EQ(RowText(page, 2), "      ");
    EXPECT_EQ(page.Attr(0, 0), Colours(1, 2));
    EXPECT_EQ(page.Attr(5, 2).bold, 1) << "new cells follow DefaultHighlight";
    EXPECT_EQ(page.Attr(5, 2).font, 1);
}

TEST(AnsiPage, ALargePageIsFilledWholeOnEveryCell) {
    // Large enough to be filled by several threads where the program allows
    // them; every cell of the fresh memory gets the blank, the kept corner
    // keeps its cells.
    CAllowedWorkers workers(4);
    CAnsiPage page;
    page.Resize(3, 2);
    page.SetCell(2, 1, 'k', Colours(3, 4));
    CellAttr fill = Colours(6, 2, 1);
    fill.font = 3;
    ASSERT_TRUE(page.Resize(512, 8500, fill));
    const CAnsiPage::PackedAttr blank = CAnsiPage::Pack(fill);
    std::size_t wrong = 0;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x) {
            if (x < 3 && y < 2) continue;
            wrong += page.Byte(x, y) != ' ' || page.AttrRow(y)[x] != blank;
        }
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(page.Byte(2, 1), 'k');
    EXPECT_EQ(page.Attr(2, 1), Colours(3, 4));
    EXPECT_EQ(page.Byte(0, 0), ' ');
    EXPECT_EQ(page.Attr(0, 0), CellAttr::Reset(0));
}

TEST(AnsiPage, ShrinkingClampsTheCaretAndKeepsALoneLead) {
    CAnsiPage page;
    page.Resize(10, 5);
    PutText(page, 0, 0, "ab\xd6\xd0");
    page.caretX = 9;
    page.caretY = 4;
    page.Resize(3, 2);
    EXPECT_EQ(page.caretX, 2);
    EXPECT_EQ(page.caretY, 1);
    EXPECT_EQ(RowText(page, 0), "ab\xd6");
    EXPECT_TRUE(page.IsLeadCell(2, 0)) << "the walk treats the last byte as a character";
}

TEST(AnsiPage, CopyFromTakesTimingOnlyIntoAnEmptyPage) {
    CAnsiPage source;
    source.Resize(3, 1);
    PutText(source, 0, 0, "xyz", Colours(3, 0));
    source.timing = 7;
    source.caretX = 2;

    CAnsiPage fresh;
    fresh.CopyFrom(source);
    EXPECT_EQ(fresh.Width(), 3);
    EXPECT_EQ(fresh.timing, 7);
    EXPECT_EQ(fresh.caretX, 2);
    EXPECT_EQ(RowText(fresh, 0), "xyz");

    CAnsiPage existing;
    existing.Resize(3, 1);
    existing.timing = 4;
    existing.CopyFrom(source);
    EXPECT_EQ(existing.timing, 4);
    EXPECT_EQ(RowText(existing, 0), "xyz");
    EXPECT_EQ(existing.Attr(1, 0), Colours(3, 0));
}

TEST(AnsiPage, ModifiedFollowsTheUndoPositionAgainstTheSavedOne) {
    CAnsiPage page;
    page.Resize(4, 1);
    page.savedUndoCount = 3;
    EXPECT_FALSE(page.IsModified()) << "an unused log is never modified";

    page.MarkSaved(true);
    CUndoLog& log = page.UndoLog();
    log.BeginStep(0, 0);
    log.RecordCell(0, 0);
    page.SetByte(0, 0, 'a');
    EXPECT_TRUE(page.IsModified());
    page.MarkSaved(false);
    EXPECT_FALSE(page.IsModified());

    log.Undo();
    EXPECT_TRUE(page.IsModified()) << "undoing the saved edit differs from the file";
    log.Redo();
    EXPECT_FALSE(page.IsModified());

    // Undo, then a different edit at the same depth: not the saved state.
    log.Undo();
    log.BeginStep(0, 0);
    log.RecordCell(1, 0);
    page.SetByte(1, 0, 'b');
    EXPECT_EQ(log.Position(), 1);
    EXPECT_TRUE(page.IsModified());
}

} // namespace
