// Half-block pixels: the byte and colours each pair of halves becomes in the
// double-byte pages and in CP437, reading cells back, painting single
// pixels, and the pixel tool, fill bucket and eyedropper through the session.
#include <gtest/gtest.h>

#include <string>

#include "ToolTestFixture.h"
#include "codepage/CodePage.h"
#include "command/CommandIds.h"
#include "tools/HalfBlock.h"
#include "edit/Mirror.h"

using namespace inputtest;
using namespace tooltest;
using halfblock::Halves;

namespace {

constexpr unsigned kLower = tool_modifier::LowerHalf;
constexpr unsigned kRight = tool_modifier::SecondButton;

struct ComposeCase {
    int codePage;
    Halves halves;
    std::uint8_t lead;
    std::uint8_t trail;
    int foreground; // -1: not looked at (a blank shows only its background)
    int bold;
    int background;
};

TEST(HalfBlock, EachPairOfHalvesBecomesItsCharacterAndColours) {
    const ComposeCase cases[] = {
        // GBK: the lower block A8 7B, the full block A8 80, two blanks.
        {codepage::kGbk, {1, 1}, ' ', ' ', -1, 0, 1},
        {codepage::kGbk, {4, 2}, 0xA8, 0x7B, 2, 0, 4},
        {codepage::kGbk, {4, 10}, 0xA8, 0x7B, 2, 1, 4},
        {codepage::kGbk, {12, 12}, 0xA8, 0x80, 4, 1, -1},
        // No upper block: a bright upper half shows its dark colour.
        {codepage::kGbk, {12, 3}, 0xA8, 0x7B, 3, 0, 4},
        {codepage::kGbk, {12, 10}, 0xA8, 0x7B, 2, 1, 4},
        {codepage::kBig5, {4, 2}, 0xA2, 0x65, 2, 0, 4},
        {codepage::kBig5, {9, 9}, 0xA2, 0x69, 1, 1, -1},
        // CP437: one-cell blocks, and the upper block puts a bright upper half in front.
        {codepage::kCp437, {1, 1}, ' ', 0, -1, 0, 1},
        {codepage::kCp437, {4, 2}, 0xDC, 0, 2, 0, 4},
        {codepage::kCp437, {4, 10}, 0xDC, 0, 2, 1, 4},
        {codepage::kCp437, {12, 12}, 0xDB, 0, 4, 1, -1},
        {codepage::kCp437, {12, 3}, 0xDF, 0, 4, 1, 3},
        {codepage::kCp437, {12, 10}, 0xDC, 0, 2, 1, 4},
    };
    CellAttr base;
    base.blink = base.underline = base.reverse = 1;
    base.font = 3;
    for (const ComposeCase& c : cases) {
        const std::string label = std::to_string(c.codePage) + ": " +
                                  std::to_string(c.halves.upper) + "/" +
                                  std::to_string(c.halves.lower);
        const halfblock::Glyph g = halfblock::Compose(c.codePage, c.halves, base);
        EXPECT_EQ(g.lead, c.lead) << label;
        EXPECT_EQ(g.trail, c.trail) << label;
        if (c.foreground >= 0) {
            EXPECT_EQ(g.attr.foreground, c.foreground) << label;
            EXPECT_EQ(g.attr.bold, c.bold) << label;
        }
        if (c.background >= 0) {
            EXPECT_EQ(g.attr.background, c.background) << label;
        }
        // Attributes that would change the colours are cleared; the font stays.
        EXPECT_EQ(g.attr.blink + g.attr.underline + g.attr.reverse + g.attr.inverted, 0) << label;
        EXPECT_EQ(g.attr.font, 3) << label;
    }
}

// Writes the composed glyph into a page and reads it back: every pair a
// code page can show comes back as it went in.
TEST(HalfBlock, ComposedCellsReadBackAsTheirHalves) {
    for (int codePage : {codepage::kGbk, codepage::kCp437, codepage::kBig5}) {
        ToolFixture f(4, 1);
        f.Page().SetCodePage(codePage);
        const bool wide = halfblock::PixelWidth(codePage) == 2;
        for (int upper = 0; upper < 16; ++upper)
            for (int lower = 0; lower < 16; ++lower) {
                const halfblock::Glyph g = halfblock::Compose(codePage, {upper, lower}, CellAttr{});
                f.Page().SetCell(0, 0, g.lead, g.attr);
                if (g.trail) f.Page().SetCell(1, 0, g.trail, g.attr);
                const bool showable = upper == lower || upper < 8 ||
                                      (!wide && lower < 8);
                const Halves read = halfblock::Read(f.Page(), 0, 0);
                if (showable) {
                    EXPECT_EQ(read, (Halves{upper, lower})) << codePage << " " << upper << "/" << lower;
                } else {
                    EXPECT_EQ(read.lower, lower) << codePage << " " << upper << "/" << lower;
                    EXPECT_EQ(read.upper, upper & 7) << codePage << " " << upper << "/" << lower;
                }
            }
    }
}

TEST(HalfBlock, CellsThatAreNotBlocksShowTheirBackgroundInBothHalves) {
    ToolFixture f(6, 1);
    Fill(f.Page(), {"A"});
    f.Page().SetAttr(0, 0, Colours(7, 3));
    EXPECT_EQ(halfblock::Read(f.Page(), 0, 0), (Halves{3, 3}));
    // A reversed lower block swaps what its halves show.
    CellAttr reversed = Colours(2, 4);
    reversed.reverse = 1;
    f.Page().SetCell(2, 0, 0xA8, reversed);
    f.Page().SetCell(3, 0, 0x7B, reversed);
    EXPECT_EQ(halfblock::Read(f.Page(), 2, 0), (Halves{2, 4}));
    // The trail byte alone is no block.
    EXPECT_EQ(halfblock::Read(f.Page(), 3, 0), (Halves{2, 2}));
    // CP437's DF and DB are blocks there; in GBK the byte DF is not.
    f.Page().SetCell(4, 0, 0xDF, Colours(4, 1, 1));
    EXPECT_EQ(halfblock::Read(f.Page(), 4, 0), (Halves{1, 1}));
    f.Page().SetCodePage(codepage::kCp437);
    EXPECT_EQ(halfblock::Read(f.Page(), 4, 0), (Halves{12, 1}));
}

TEST(HalfBlock, PaintingPixelsBuildsTheCellAndUndoesAsOneStep) {
    ToolFixture f(6, 2);
    EXPECT_EQ(halfblock::PixelColumns(f.Page()), 3);
    EXPECT_EQ(halfblock::PixelRows(f.Page()), 4);
    f.Log().BeginStep(0, 0);
    EXPECT_EQ(halfblock::Paint(f.Page(), 1, 1, 10), (CellRect{2, 0, 3, 0}));
    EXPECT_EQ(f.Page().Byte(2, 0), 0xA8);
    EXPECT_EQ(f.Page().Byte(3, 0), 0x7B);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, 0), 0);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, 1), 10);
    halfblock::Paint(f.Page(), 1, 0, 4);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, 0), 4);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, 1), 10);
    // The same colour again changes nothing.
    EXPECT_TRUE(halfblock::Paint(f.Page(), 1, 0, 4).IsEmpty());
    // Both halves bright and alike: the full block.
    halfblock::Paint(f.Page(), 1, 0, 10);
    EXPECT_EQ(f.Page().Byte(2, 0), 0xA8);
    EXPECT_EQ(f.Page().Byte(3, 0), 0x80);
    // Outside the page nothing happens.
    EXPECT_TRUE(halfblock::Paint(f.Page(), 3, 0, 1).IsEmpty());
    EXPECT_TRUE(halfblock::Paint(f.Page(), 0, 4, 1).IsEmpty());
    EXPECT_EQ(halfblock::ColourAt(f.Page(), -1, 0), -1);
    f.session->Undo();
    EXPECT_EQ(f.Page().Byte(2, 0), ' ');
    EXPECT_EQ(f.Page().Byte(3, 0), ' ');
    EXPECT_EQ(f.Page().Attr(2, 0), CellAttr{});
}

TEST(HalfBlock, APixelThatCutsADoubleByteCharacterBlanksItsOtherHalf) {
    ToolFixture f(6, 1);
    Fill(f.Page(), {"a\xD6\xD0\xD6\xD0"}); // 中 at 1-2 and 3-4
    f.Log().BeginStep(0, 0);
    EXPECT_EQ(halfblock::Paint(f.Page(), 1, 0, 2), (CellRect{1, 0, 4, 0}));
    EXPECT_EQ(f.Page().Byte(1, 0), ' ');
    EXPECT_EQ(f.Page().Byte(2, 0), 0xA8);
    EXPECT_EQ(f.Page().Byte(3, 0), 0x7B);
    EXPECT_EQ(f.Page().Byte(4, 0), ' ');
    EXPECT_EQ(f.Page().Byte(0, 0), 'a');
    f.session->Undo();
    EXPECT_EQ(f.Page().Byte(1, 0), 0xD6);
    EXPECT_EQ(f.Page().Byte(4, 0), 0xD0);
}

TEST(HalfBlock, ACp437PixelIsOneCellWide) {
    ToolFixture f(3, 1);
    f.Page().SetCodePage(codepage::kCp437);
    EXPECT_EQ(halfblock::PixelColumns(f.Page()), 3);
    f.Log().BeginStep(0, 0);
    EXPECT_EQ(halfblock::Paint(f.Page(), 2, 0, 12), (CellRect{2, 0, 2, 0}));
    EXPECT_EQ(f.Page().Byte(2, 0), 0xDF);
    EXPECT_EQ(f.Page().Attr(2, 0).foreground, 4);
    EXPECT_EQ(f.Page().Attr(2, 0).bold, 1);
    EXPECT_EQ(f.Page().Byte(1, 0), ' ');
}

// --- the tool through the session ------------------------------------------------------

TEST(HalfBlockTool, LeftPaintsTheTextColourRightTheBackgroundInTheHalfUnderThePointer) {
    ToolFixture f(8, 2);
    f.session->SetCurrentAttr(Colours(2, 5, 1));
    f.Stroke(cmd::ToolHalfBlock, {{0, 0}}, kLower);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 0, 1), 10);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 0, 0), 0);
    // Column 3 is the second cell of pixel 1.
    f.Stroke(cmd::ToolHalfBlock, {{3, 1}}, kRight);
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, 2), 5);
    EXPECT_EQ(f.Log().StepCount(), 2);
    EXPECT_TRUE(f.session->Tools().Find(cmd::ToolHalfBlock)->TakesSecondButton(*f.session));
}

TEST(HalfBlockTool, AFastDragLeavesNoGapAndUndoesAtOnce) {
    ToolFixture f(16, 4);
    f.session->SetCurrentAttr(Colours(1, 0));
    // From pixel (0, 0) to pixel (6, 7) in one move.
    f.session->SelectTool(cmd::ToolHalfBlock);
    f.session->PointerPress(0, 0, 0);
    f.session->PointerDrag(12, 3, kLower);
    f.session->PointerRelease(12, 3, kLower);
    int painted = 0;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 8; ++px)
            painted += halfblock::ColourAt(f.Page(), px, py) == 1;
    EXPECT_EQ(painted, 8); // one pixel a row along the longer axis, 0..7
    for (int py = 0; py < 8; ++py) {
        int inRow = 0;
        for (int px = 0; px < 8; ++px)
            inRow += halfblock::ColourAt(f.Page(), px, py) == 1;
        EXPECT_EQ(inRow, 1) << py;
    }
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(f.Page().Byte(x, y), ' ') << x << "," << y;
}

TEST(HalfBlockTool, MirrorDrawingPaintsEveryImageAcrossThePageCentre) {
    ToolFixture f(8, 3); // 4 x 6 pixels
    f.session->SetCurrentAttr(Colours(3, 0));
    f.session->SetMirrorAxes(mirror::Both);
    f.Stroke(cmd::ToolHalfBlock, {{0, 0}}, 0);
    for (auto [px, py] : {std::pair{0, 0}, {3, 0}, {0, 5}, {3, 5}})
        EXPECT_EQ(halfblock::ColourAt(f.Page(), px, py), 3) << px << "," << py;
    int painted = 0;
    for (int py = 0; py < 6; ++py)
        for (int px = 0; px < 4; ++px)
            painted += halfblock::ColourAt(f.Page(), px, py) == 3;
    EXPECT_EQ(painted, 4);
    f.session->Undo();
    EXPECT_EQ(halfblock::ColourAt(f.Page(), 3, 5), 0);
}

TEST(HalfBlockTool, FillAndEyedropperActOnPixelsWhileHalfBlocksAreChosen) {
    ToolFixture f(8, 2);
    f.session->SetCurrentAttr(Colours(4, 0));
    // A wall of pixels down column 2 (cells 4-5).
    f.Stroke(cmd::ToolHalfBlock, {{4, 0}, {4, 1}}, kLower);
    f.Stroke(cmd::ToolHalfBlock, {{4, 0}}, 0);
    EXPECT_TRUE(f.session->PixelMode());
    f.session->SetCurrentAttr(Colours(6, 1));
    f.Stroke(cmd::ToolFill, {{0, 0}}, kRight); // the background colour 1, left of the wall
    EXPECT_TRUE(f.session->PixelMode());
    for (int py = 0; py < 4; ++py) {
        EXPECT_EQ(halfblock::ColourAt(f.Page(), 0, py), 1) << py;
        EXPECT_EQ(halfblock::ColourAt(f.Page(), 1, py), 1) << py;
        EXPECT_EQ(halfblock::ColourAt(f.Page(), 2, py), 4) << py;
        EXPECT_EQ(halfblock::ColourAt(f.Page(), 3, py), 0) << py;
    }
    EXPECT_EQ(f.Log().StepCount(), 3);
    // The eyedropper takes a pixel's colour for the button's colour.
    f.Stroke(cmd::ToolEyedropper, {{5, 1}}, kLower);
    EXPECT_EQ(f.session->CurrentAttr().foreground, 4);
    f.Stroke(cmd::ToolEyedropper, {{0, 0}}, kRight);
    EXPECT_EQ(f.session->CurrentAttr().background, 1);
    // The pen ends pixel mode: the fill is the cells' again.
    f.session->SelectTool(cmd::ToolPen);
    EXPECT_FALSE(f.session->PixelMode());
    EXPECT_FALSE(f.session->Tools().Find(cmd::ToolFill)->TakesSecondButton(*f.session));
}

} // namespace
