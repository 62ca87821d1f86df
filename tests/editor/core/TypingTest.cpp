#include <gtest/gtest.h>

#include "InputHelpers.h"

using namespace inputtest;

namespace {

struct TypeCase {
    const char* name;
    int width, height;
    std::vector<std::string> rows;
    int x, y;
    bool insert, vertical;
    std::string bytes;
    std::vector<std::string> expectRows;
    int expectX, expectY;
};

TEST(Typing, BytesLandInCellsAndMoveTheCaret) {
    const std::string zw = kZhong + kWen;
    const TypeCase cases[] = {
        {"two letters", 5, 2, {}, 0, 0, false, false, "ab", {"ab   ", "     "}, 2, 0},
        {"a double-byte character takes two cells",
         5,
         2,
         {},
         1,
         0,
         false,
         false,
         kZhong,
         {" " + kZhong + "  ", "     "},
         3,
         0},
        {"letters run on into the next row",
         3,
         2,
         {},
         2,
         0,
         false,
         false,
         "xy",
         {"  x", "y  "},
         1,
         1},
        {"a lead in the last column moves to the next row",
         5,
         2,
         {"abcde"},
         4,
         0,
         false,
         false,
         kZhong,
         {"abcd ", kZhong + "   "},
         2,
         1},
        {"a lead in the last column of the last row is dropped",
         5,
         2,
         {"", "abcde"},
         4,
         1,
         false,
         false,
         kZhong,
         {"     ", "abcd "},
         4,
         1},
        {"the trail of a character before the last column passes",
         5,
         1,
         {},
         3,
         0,
         false,
         false,
         kZhong,
         {"   " + kZhong},
         4,
         0},
        {"the last cell of the page keeps being overwritten",
         4,
         2,
         {},
         3,
         1,
         false,
         false,
         "xyz",
         {"    ", "   z"},
         3,
         1},
        {"a letter over a lead blanks the trail",
         5,
         1,
         {"a" + kZhong + "b"},
         1,
         0,
         false,
         false,
         "x",
         {"ax b"},
         2,
         0},
        {"a letter over a trail blanks the lead",
         5,
         1,
         {"a" + kZhong + "b"},
         2,
         0,
         false,
         false,
         "x",
         {"a xb"},
         3,
         0},
        {"a character over a letter and a lead blanks the orphaned trail",
         5,
         1,
         {"a" + kZhong + "b"},
         0,
         0,
         false,
         false,
         kWen,
         {kWen + " b"},
         2,
         0},
        {"a character over a character",
         5,
         1,
         {"a" + kZhong + "b"},
         1,
         0,
         false,
         false,
         kWen,
         {"a" + kWen + "b"},
         3,
         0},
        {"tab and 0x80 are stored as they are",
         4,
         1,
         {},
         0,
         0,
         false,
         false,
         "\t\x80",
         {"\t\x80  "},
         2,
         0},
        {"insert shifts the rest of the row",
         5,
         1,
         {"abcde"},
         1,
         0,
         true,
         false,
         "X",
         {"aXbcd"},
         2,
         0},
        {"insert in the last column shifts nothing",
         5,
         1,
         {"abcde"},
         4,
         0,
         true,
         false,
         "X",
         {"abcdX"},
         4,
         0},
        {"insert keeps a character under the caret whole",
         5,
         1,
         {"a" + kZhong + "b"},
         1,
         0,
         true,
         false,
         "X",
         {"aX" + kZhong + "b"},
         2,
         0},
        {"insert of a double-byte character shifts by two",
         5,
         1,
         {"abcd"},
         1,
         0,
         true,
         false,
         kZhong,
         {"a" + kZhong + "bc"},
         3,
         0},
        {"insert pushing off a trail blanks the lone lead",
         4,
         1,
         {"ab" + kZhong},
         0,
         0,
         true,
         false,
         "X",
         {"Xab "},
         1,
         0},
        {"vertical input runs down",
         3,
         3,
         {},
         1,
         0,
         false,
         true,
         "ab",
         {" a ", " b ", "   "},
         1,
         2},
        {"vertical input wraps to the top of the next column",
         3,
         2,
         {},
         0,
         1,
         false,
         true,
         "ab",
         {" b ", "a  "},
         1,
         1},
        {"vertical double-byte characters stack",
         4,
         3,
         {},
         0,
         0,
         false,
         true,
         zw,
         {kZhong + "  ", kWen + "  ", "    "},
         0,
         2},
        {"vertical input stops at the last cell",
         2,
         2,
         {},
         1,
         1,
         false,
         true,
         "ab",
         {"  ", " b"},
         1,
         1},
        {"vertical lead in the last column is dropped",
         3,
         2,
         {},
         2,
         0,
         false,
         true,
         kZhong,
         {"   ", "   "},
         2,
         0},
        {"vertical wrap onto a trail moves right",
         5,
         2,
         {kZhong},
         0,
         1,
         false,
         true,
         "a",
         {kZhong + "   ", "a    "},
         2,
         0},
    };
    for (const TypeCase& c : cases) {
        CAnsiPage page;
        page.Resize(c.width, c.height);
        Fill(page, c.rows);
        CTextInput input;
        input.state.caretX = c.x;
        input.state.caretY = c.y;
        input.state.insertMode = c.insert;
        input.verticalInput = c.vertical;
        TypeBytes(input, page, c.bytes);
        std::vector<std::string> expect;
        for (const std::string& r : c.expectRows)
            expect.push_back(Padded(r, c.width));
        EXPECT_EQ(AllRows(page), expect) << c.name;
        EXPECT_EQ(input.state.caretX, c.expectX) << c.name;
        EXPECT_EQ(input.state.caretY, c.expectY) << c.name;
        EXPECT_FALSE(input.state.leadPending) << c.name << ": every character ended";
    }
}

TEST(Typing, LeadPendingHoldsExactlyBetweenLeadAndTrail) {
    CAnsiPage page;
    page.Resize(6, 1);
    CTextInput input;
    input.TypeByte(page, 0xD6);
    EXPECT_TRUE(input.state.leadPending);
    EXPECT_EQ(input.state.caretX, 1) << "the caret waits on the trail position";
    // A trail byte below 0x80 is still a trail while one is awaited.
    input.TypeByte(page, 0x40);
    EXPECT_FALSE(input.state.leadPending);
    EXPECT_TRUE(page.IsLeadCell(0, 0));
    EXPECT_EQ(page.Byte(1, 0), 0x40);
}

TEST(Typing, EveryByteIsACellOfItsOwnInCp437) {
    CAnsiPage page;
    page.SetCodePage(437);
    page.Resize(4, 1);
    CTextInput input;
    input.state.caretX = 2;
    TypeBytes(input, page, "\xDB\xB0");
    EXPECT_FALSE(input.state.leadPending);
    EXPECT_EQ(RowText(page, 0), "  \xDB\xB0");
    EXPECT_EQ(input.state.caretX, 3) << "the last column takes a byte too";
    EXPECT_FALSE(page.IsLeadCell(2, 0));
}

TEST(Typing, ADroppedTrailDoesNotTurnTheNextLetterIntoATrail) {
    CAnsiPage page;
    page.Resize(4, 1);
    Fill(page, {"ab" + kZhong});
    CTextInput input;
    input.state.caretX = 3; // on the trail half, as after typing at the page's last cell
    TypeBytes(input, page, kWen);
    EXPECT_EQ(RowText(page, 0), "ab  ") << "neither half of a character may stay";
    EXPECT_FALSE(input.state.leadPending);
    input.TypeByte(page, 'q');
    EXPECT_EQ(RowText(page, 0), "ab q");
}

struct AttrCase {
    const char* name;
    bool ignoreFg, ignoreBg;
    int expectFg, expectBold, expectBg;
};

TEST(Typing, TypedCellsTakeTheCurrentAttribute) {
    const AttrCase cases[] = {
        {"everything from the current attribute", false, false, 2, 1, 5},
        {"ignoring the foreground keeps colour and bold", true, false, 6, 0, 5},
        {"ignoring the background keeps it", false, true, 2, 1, 3},
        {"ignoring both", true, true, 6, 0, 3},
    };
    for (const AttrCase& c : cases) {
        CAnsiPage page;
        page.Resize(3, 1);
        CellAttr old;
        old.foreground = 6;
        old.background = 3;
        old.inverted = 1;
        page.SetAttr(0, 0, old);
        CTextInput input;
        CellAttr& cur = input.state.currentAttr;
        cur.foreground = 2;
        cur.bold = 1;
        cur.background = 5;
        cur.blink = 1;
        cur.underline = 1;
        cur.reverse = 1;
        cur.font = 3;
        input.state.ignoreForeground = c.ignoreFg;
        input.state.ignoreBackground = c.ignoreBg;
        input.TypeByte(page, 'z');
        CellAttr got = page.Attr(0, 0);
        EXPECT_EQ(got.foreground, c.expectFg) << c.name;
        EXPECT_EQ(got.bold, c.expectBold) << c.name;
        EXPECT_EQ(got.background, c.expectBg) << c.name;
        EXPECT_EQ(got.blink, 1) << c.name;
        EXPECT_EQ(got.underline, 1) << c.name;
        EXPECT_EQ(got.reverse, 1) << c.name;
        EXPECT_EQ(got.font, 3) << c.name;
        EXPECT_EQ(got.inverted, 1) << c.name << ": display-only flag is left as it was";
    }
}

TEST(RepeatLastCharacter, RepeatsWhatWasTypedLast) {
    CAnsiPage page;
    page.Resize(8, 1);
    CTextInput input;
    EXPECT_EQ(input.RepeatBytes(), (std::vector<std::uint8_t>{' '})) << "initially a space";
    input.TypeByte(page, 'a');
    EXPECT_EQ(input.RepeatBytes(), (std::vector<std::uint8_t>{'a'}));
    TypeBytes(input, page, kZhong);
    EXPECT_EQ(input.RepeatBytes(), (std::vector<std::uint8_t>{0xD6, 0xD0}));
    // Repeating a double-byte character leaves the same pair to repeat again.
    for (std::uint8_t b : input.RepeatBytes())
        input.TypeByte(page, b);
    EXPECT_EQ(RowText(page, 0), "a" + kZhong + kZhong + "   ");
    EXPECT_EQ(input.RepeatBytes(), (std::vector<std::uint8_t>{0xD6, 0xD0}));
    input.BeginComposition(page);
    EXPECT_TRUE(input.RepeatBytes().empty()) << "an empty composition leaves nothing to repeat";
}

} // namespace
