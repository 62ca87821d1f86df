// Composition: how neighbouring glyphs are pushed together or apart, which
// characters take part, and what the composed block looks like.
#include <gtest/gtest.h>

#include <climits>

#include "FontBuilder.h"
#include "core/BannerCompose.h"

using banner::ComposeBanner;

namespace {

// Output lines 1.. of a composition, checking that line 0 is empty.
std::vector<std::string> Rows(const std::string& composed) {
    std::vector<std::string> rows;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t end = composed.find("\r\n", pos);
        rows.push_back(composed.substr(pos, end == std::string::npos ? end : end - pos));
        if (end == std::string::npos) break;
        pos = end + 2;
    }
    EXPECT_EQ(rows.front(), "") << "line 0 must be empty";
    rows.erase(rows.begin());
    return rows;
}

} // namespace

// Two glyphs L and R; the blanks after L's ink and before R's ink give the gap.
struct JunctionCase {
    const char* name;
    std::vector<std::string> left, right;
    int spacing;
    std::vector<std::string> expected;
};

void PrintTo(const JunctionCase& c, std::ostream* os) {
    *os << c.name;
}

class Junction : public ::testing::TestWithParam<JunctionCase> {};

TEST_P(Junction, GlyphsEndUpSpacingMinusOneBlanksApartAtTheirNearestRow) {
    const JunctionCase& c = GetParam();
    const auto font = MakeFont("2", {{"L", c.left}, {"R", c.right}});
    EXPECT_EQ(Rows(ComposeBanner(font, "LR", c.spacing)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Composition, Junction,
    ::testing::Values(
        // gap 3 (row 1: 2 + 1), spacing 1: shift 4, three removed, the ink touches.
        JunctionCase{"Gap3Spacing1Touches", {"X  ", "X  "}, {" Y", "   Y"}, 1, {"XY", "X  Y"}},
        // spacing 2: shift 3, two removed, one blank stays.
        JunctionCase{
            "Gap3Spacing2KeepsOneBlank", {"X  ", "X  "}, {" Y", "   Y"}, 2, {"X Y", "X   Y"}},
        // touching glyphs, spacing 1: shift 1, unchanged.
        JunctionCase{"Gap0Spacing1StaysTouching", {"X", "XX"}, {"Y", " Y"}, 1, {"XY", "XX Y"}},
        // touching glyphs, spacing 5: four blanks, like any other pair at spacing 5.
        JunctionCase{"Gap0Spacing5InsertsFour", {"X", "X"}, {"Y", "Y"}, 5, {"X    Y", "X    Y"}},
        // gap 1, spacing 3: one blank inserted to make two.
        JunctionCase{"Gap1Spacing3InsertsOne", {"X ", "X"}, {"Y", " Y"}, 3, {"X  Y", "X  Y"}},
        // gap 2, spacing 3: shift 1, already two apart.
        JunctionCase{"Gap2Spacing3Unchanged", {"X ", "X"}, {" Y", "  Y"}, 3, {"X  Y", "X  Y"}},
        // spacing 0 overlaps by one: the right glyph's first ink in the nearest row goes.
        JunctionCase{"Gap0Spacing0Overlaps", {"X", "X"}, {"YZ", " Y"}, 0, {"XZ", "XY"}},
        // The nearest row decides; other rows keep their extra blanks.
        JunctionCase{"NearestRowDecides", {"XXX", "X"}, {"  Y", "Y"}, 1, {"XXX  Y", "XY"}}),
    [](const ::testing::TestParamInfo<JunctionCase>& info) { return info.param.name; });

TEST(Composition, SpacingIsTheSameWhetherGlyphsAreDrawnCloseOrFar) {
    // The same pair drawn with 0 to 6 blanks between them composes alike.
    for (int spacing = -1; spacing <= 6; ++spacing) {
        std::string reference;
        for (int drawnGap = 0; drawnGap <= 6; ++drawnGap) {
            const auto font =
                MakeFont("1", {{"L", {"X" + std::string(drawnGap, ' ')}}, {"R", {"Y"}}});
            const std::string composed = ComposeBanner(font, "LR", spacing);
            if (drawnGap == 0) reference = composed;
            EXPECT_EQ(composed, reference) << "spacing " << spacing << " gap " << drawnGap;
        }
    }
}

TEST(Composition, TheFirstCharacterIsNeverShifted) {
    const auto font = MakeFont("2", {{"B", {"  Y", " YY"}}});
    // Alone, B keeps its leading blanks even at a spacing that would remove them.
    EXPECT_EQ(Rows(ComposeBanner(font, "B", 1)), (std::vector<std::string>{"  Y", " YY"}));
    EXPECT_EQ(Rows(ComposeBanner(font, "B", 9)), (std::vector<std::string>{"  Y", " YY"}));
    // After a character without a glyph, B is the second character and is
    // shifted against empty lines: its leading blanks (gap 1) go.
    for (const char* text : {"?B", "\nB", "\r\nB"})
        EXPECT_EQ(Rows(ComposeBanner(font, text, 1)), (std::vector<std::string>{" Y", "YY"}))
            << text;
}

TEST(Composition, CharactersAreLookedUpByCaseAndDoubleByteCharactersWhole) {
    const auto font =
        MakeFont("1", {{"a", {"lower"}}, {"A", {"UPPER"}}, {"\xD6\xD0", {"\xA8\x80\xA8\x80"}}});
    EXPECT_EQ(Rows(ComposeBanner(font, "a", 1)), std::vector<std::string>{"lower"});
    EXPECT_EQ(Rows(ComposeBanner(font, "A", 1)), std::vector<std::string>{"UPPER"});
    EXPECT_EQ(Rows(ComposeBanner(font, "\xD6\xD0", 1)),
              std::vector<std::string>{"\xA8\x80\xA8\x80"});
    // Glyph shifts count characters: overlapping by one drops one whole
    // double-byte character, never half of one.
    EXPECT_EQ(Rows(ComposeBanner(font, "\xD6\xD0\xD6\xD0", 0)),
              std::vector<std::string>{"\xA8\x80\xA8\x80\xA8\x80"});
}

TEST(Composition, TheSpaceMarksCountAsInkAndPrintAsBlanks) {
    const auto font = MakeFont("2", {{" ", {"##", "##"}}, {"X", {"X#", " X"}}});
    // The marks hold the space's width against the neighbours at spacing 1.
    EXPECT_EQ(Rows(ComposeBanner(font, "X X", 1)), (std::vector<std::string>{"X#  X#", " X   X"}));
    // A "#" in any other glyph is ink and stays.
    EXPECT_EQ(Rows(ComposeBanner(font, "X", 1)), (std::vector<std::string>{"X#", " X"}));
    // A space glyph of plain blanks would vanish between glyphs.
    const auto blank = MakeFont("1", {{" ", {"  "}}, {"X", {"X"}}});
    EXPECT_EQ(Rows(ComposeBanner(blank, "X X", 1)), std::vector<std::string>{"XX"});
}

TEST(Composition, EmptyInputGivesHeightPlusOneEmptyLines) {
    EXPECT_EQ(ComposeBanner(MakeFont("3", {{"A", {"a", "a", "a"}}}), "", 1), "\r\n\r\n\r\n");
    EXPECT_EQ(ComposeBanner(MakeFont("1", {}), "", 1), "\r\n");
}

TEST(Composition, AFontWithoutAHeightComposesNothing) {
    for (const char* height : {"", "x", "1.5", "-2"})
        EXPECT_EQ(ComposeBanner(MakeFont(height, {{"A", {"a"}}}), "AAA", 1), "") << height;
}

TEST(Composition, CharactersTheFontLacksAreLeftOut) {
    const auto font = MakeFont("1", {{"A", {"A"}}, {" ", {"#"}}});
    EXPECT_EQ(ComposeBanner(font, "A\r\nA", 1), ComposeBanner(font, "AA", 1));
    EXPECT_EQ(ComposeBanner(font, "A\tA", 1), "\r\nAA");
    EXPECT_EQ(ComposeBanner(font, "AzA", 1), "\r\nAA");
}

TEST(Composition, AShortGlyphAddsNothingToTheRowsItLacks) {
    const auto font = MakeFont("3", {{"A", {"A", "A", "A"}}, {"s", {"s"}}});
    EXPECT_EQ(Rows(ComposeBanner(font, "AsA", 1)), (std::vector<std::string>{"AsA", "AA", "AA"}));
}

TEST(Composition, HugeSpacingIsHeldToItsBound) {
    const auto font = MakeFont("1", {{"A", {"A"}}});
    const std::string bounded = ComposeBanner(font, "AA", banner::kMaxSpacing);
    EXPECT_EQ(bounded, "\r\nA" + std::string(banner::kMaxSpacing - 1, ' ') + "A");
    EXPECT_EQ(ComposeBanner(font, "AA", INT_MAX), bounded);
    EXPECT_EQ(ComposeBanner(font, "AA", INT_MIN), ComposeBanner(font, "AA", -banner::kMaxSpacing));
}

TEST(Composition, ControlBytesInGlyphsPrintAsBlanks) {
    // Byte 8 stands for the space's marks while composing; the result has none.
    const auto font = MakeFont("1", {{"A", {"a\x08"}}});
    EXPECT_EQ(ComposeBanner(font, "AA", 1), "\r\na a ");
}
