#include <gtest/gtest.h>

#include "InputHelpers.h"

using namespace inputtest;

namespace {

struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y;
    EditKey key;
    bool ctrl;
    int expectX, expectY;
};

// Page 6 x 3 unless the rows say otherwise; "ab中cd" puts a character at columns 2-3.
TEST(CaretMovement, KeysMoveAndNormaliseTheCaret) {
    const std::string mid = "ab" + kZhong + "cd";
    const std::string end = "abcd" + kZhong;
    const MoveCase cases[] = {
        {"left at the page origin goes to the end of row 0", {}, 0, 0, EditKey::Left, false, 5, 0},
        {"right at the last cell goes to the start of the last row",
         {},
         5,
         2,
         EditKey::Right,
         false,
         0,
         2},
        {"left at a row start goes to the end of the row above",
         {},
         0,
         1,
         EditKey::Left,
         false,
         5,
         0},
        {"right past the row end goes to the next row", {}, 5, 0, EditKey::Right, false, 0, 1},
        {"ctrl+right steps three", {}, 1, 0, EditKey::Right, true, 4, 0},
        {"ctrl+left steps three and wraps", {}, 1, 1, EditKey::Left, true, 5, 0},
        {"ctrl+down steps two", {}, 0, 0, EditKey::Down, true, 0, 2},
        {"down at the last row stays", {}, 3, 2, EditKey::Down, false, 3, 2},
        {"up at row 0 stays", {}, 3, 0, EditKey::Up, false, 3, 0},
        {"home goes to column 0", {}, 4, 2, EditKey::Home, false, 0, 2},
        {"ctrl+home goes to the page origin", {}, 4, 2, EditKey::Home, true, 0, 0},
        {"end goes to the last column", {}, 1, 1, EditKey::End, false, 5, 1},
        {"ctrl+end goes to the last cell", {}, 1, 1, EditKey::End, true, 5, 2},
        {"page up goes to row 0 keeping the column", {}, 4, 2, EditKey::PageUp, false, 4, 0},
        {"page down goes to the last row", {}, 4, 0, EditKey::PageDown, false, 4, 2},
        {"enter goes to the start of the next row", {}, 4, 0, EditKey::Enter, false, 0, 1},
        {"ctrl+enter keeps the column", {}, 4, 0, EditKey::Enter, true, 4, 1},
        {"enter on the last row stays on it", {}, 4, 2, EditKey::Enter, false, 0, 2},
        {"right onto a trail half skips the character", {mid}, 2, 0, EditKey::Right, false, 4, 0},
        {"left onto a trail half lands on the lead", {mid}, 4, 0, EditKey::Left, false, 2, 0},
        {"down onto a trail half moves left", {"", mid}, 3, 0, EditKey::Down, false, 2, 1},
        {"ctrl+right onto a trail half moves on", {mid}, 0, 0, EditKey::Right, true, 4, 0},
        {"right onto a trail in the last column wraps", {end}, 4, 0, EditKey::Right, false, 0, 1},
        {"right onto a trail in the last column of the last row",
         {"", "", end},
         4,
         2,
         EditKey::Right,
         false,
         0,
         2},
        {"a key without meaning still normalises", {mid}, 3, 0, EditKey::Other, false, 2, 0},
    };
    for (const MoveCase& c : cases) {
        CAnsiPage page;
        page.Resize(6, 3);
        Fill(page, c.rows);
        CTextInput input;
        input.state.caretX = c.x;
        input.state.caretY = c.y;
        input.PressKey(page, c.key, c.ctrl);
        EXPECT_EQ(input.state.caretX, c.expectX) << c.name;
        EXPECT_EQ(input.state.caretY, c.expectY) << c.name;
    }
}

TEST(CaretMovement, InsertTogglesInsertMode) {
    CAnsiPage page;
    page.Resize(4, 2);
    CTextInput input;
    input.PressKey(page, EditKey::Insert, false);
    EXPECT_TRUE(input.state.insertMode);
    input.PressKey(page, EditKey::Insert, true);
    EXPECT_FALSE(input.state.insertMode);
}

struct BackspaceCase {
    const char* name;
    int width, height;
    std::vector<std::string> rows;
    int x, y;
    std::vector<std::string> expectRows;
    int expectX, expectY;
};

TEST(Backspace, DeletesTheCharacterBeforeTheCaret) {
    const BackspaceCase cases[] = {
        {"a single-byte character", 4, 2, {"abc"}, 3, 0, {"ab  ", "    "}, 2, 0},
        {"a double-byte character goes whole", 4, 2, {"a" + kZhong}, 3, 0, {"a   ", "    "}, 1, 0},
        {"at column 1 only the first cell", 4, 2, {"xyz"}, 1, 0, {" yz ", "    "}, 0, 0},
        {"at a row start: the character before the last column above",
         4,
         2,
         {"abcd", "efgh"},
         0,
         1,
         {"ab d", "efgh"},
         2,
         0},
        {"at a row start with a double-byte character before the last column",
         5,
         2,
         {"ab" + kZhong + "y", "z"},
         0,
         1,
         {"ab  y", "z    "},
         2,
         0},
        {"at the page origin nothing happens", 4, 2, {"abcd"}, 0, 0, {"abcd", "    "}, 0, 0},
        {"a one-column page never deletes", 1, 3, {"a", "b", "c"}, 0, 2, {"a", "b", "c"}, 0, 0},
    };
    for (const BackspaceCase& c : cases) {
        CAnsiPage page;
        page.Resize(c.width, c.height);
        Fill(page, c.rows);
        CTextInput input;
        input.state.caretX = c.x;
        input.state.caretY = c.y;
        input.PressKey(page, EditKey::Backspace, false);
        EXPECT_EQ(AllRows(page), c.expectRows) << c.name;
        EXPECT_EQ(input.state.caretX, c.expectX) << c.name;
        EXPECT_EQ(input.state.caretY, c.expectY) << c.name;
        EXPECT_FALSE(page.UndoLog().CanUndo()) << c.name << ": Backspace is not undoable";
    }
}

TEST(Backspace, BlanksWithTheDefaultAttribute) {
    CAnsiPage page;
    page.Resize(4, 1);
    CellAttr red;
    red.foreground = 1;
    red.background = 4;
    red.underline = 1;
    page.SetCell(0, 0, 'a', red);
    CTextInput input;
    input.defaultHighlight = 1;
    input.state.caretX = 1;
    input.PressKey(page, EditKey::Backspace, false);
    EXPECT_EQ(page.Byte(0, 0), ' ');
    EXPECT_EQ(page.Attr(0, 0), CellAttr::Reset(1));
}

TEST(ClearToEndOfRow, BlanksFromTheCaretAndSuppressesTheKeysCharacter) {
    CAnsiPage page;
    page.Resize(5, 2);
    Fill(page, {"abcde", "fghij"});
    CellAttr blue;
    blue.foreground = 4;
    page.SetAttr(4, 0, blue);
    CTextInput input;
    input.state.caretX = 2;
    CellRect changed = input.ClearToEndOfRow(page);
    EXPECT_EQ(AllRows(page), (std::vector<std::string>{"ab   ", "fghij"}));
    EXPECT_EQ(page.Attr(4, 0), CellAttr::Reset(0));
    EXPECT_EQ(changed, CellRect::Cells(0, 0, 4, 0));
    EXPECT_FALSE(page.UndoLog().CanUndo());
    input.TypeByte(page, 'k');
    EXPECT_EQ(page.Byte(2, 0), ' ') << "the K of Ctrl+K must not be typed";
    input.state.suppressChar = false; // key released
    input.TypeByte(page, 'k');
    EXPECT_EQ(page.Byte(2, 0), 'k');
}

struct ColourCase {
    const char* name;
    int digit;
    bool shift, alt;
    int fg, bold, bg;
    bool ignoreFg, ignoreBg;
};

TEST(ColourKeys, CtrlDigitsPickTheTypingColour) {
    // Start state: foreground 7, background 0, both ignore flags set.
    const ColourCase cases[] = {
        {"ctrl+3 sets foreground 2 without bold", 3, false, false, 2, 0, 0, false, true},
        {"ctrl+shift+3 sets foreground 2 with bold", 3, true, false, 2, 1, 0, false, true},
        {"ctrl+alt+5 sets background 4", 5, false, true, 7, 0, 4, true, false},
        {"ctrl+alt+shift+5 leaves bold alone", 5, true, true, 7, 0, 4, true, false},
        {"ctrl+1 is foreground 0", 1, false, false, 0, 0, 0, false, true},
        {"ctrl+8 is foreground 7", 8, false, false, 7, 0, 0, false, true},
        {"ctrl+0 keeps the cells' foregrounds", 0, false, false, 7, 0, 0, true, true},
        {"ctrl+alt+0 keeps the cells' backgrounds", 0, false, true, 7, 0, 0, true, true},
    };
    for (const ColourCase& c : cases) {
        CTextInput input;
        input.state.ignoreForeground = true;
        input.state.ignoreBackground = true;
        if (c.digit == 0) input.state.ignoreForeground = input.state.ignoreBackground = false;
        ASSERT_TRUE(input.ColourKey(c.digit, c.shift, c.alt)) << c.name;
        EXPECT_EQ(input.state.currentAttr.foreground, c.fg) << c.name;
        EXPECT_EQ(input.state.currentAttr.bold, c.bold) << c.name;
        EXPECT_EQ(input.state.currentAttr.background, c.bg) << c.name;
        if (c.digit == 0) {
            EXPECT_EQ(input.state.ignoreForeground, !c.alt) << c.name;
            EXPECT_EQ(input.state.ignoreBackground, c.alt) << c.name;
        } else {
            EXPECT_EQ(input.state.ignoreForeground, c.ignoreFg) << c.name;
            EXPECT_EQ(input.state.ignoreBackground, c.ignoreBg) << c.name;
        }
    }
    CTextInput input;
    EXPECT_FALSE(input.ColourKey(9, false, false));
    EXPECT_EQ(input.state.currentAttr, CellAttr());
}

} // namespace
