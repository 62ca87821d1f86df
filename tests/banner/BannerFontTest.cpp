// Reading banner font files: section names, glyph rows, height and the
// description, and the bounds on each.
#include <gtest/gtest.h>

#include "FontBuilder.h"
#include "core/BannerFont.h"

using banner::CBannerFont;
using banner::GlyphSectionName;

TEST(GlyphSectionName, TildeUpToCode96TwoTildesAboveDoubleByteAlwaysOne) {
    const struct {
        std::string character, section;
    } cases[] = {
        {"A", "~A"},
        {"a", "~~a"},
        {"`", "~`"}, // code 96: the last with one
        {"{", "~~{"},
        {"~", "~~~"},
        {" ", "~ "},
        {"0", "~0"},
        {"\xD6\xD0", "~\xD6\xD0"}, // 中: negative as a signed 16-bit code
        {"\x80", "~~\x80"},        // the one-byte euro sign is 128
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlyphSectionName(c.character), c.section) << c.character;
}

TEST(BannerFont, GlyphRowsLoseOneDelimiterAtEachEndAndKeepInnerBlanks) {
    CBannerFont font;
    ASSERT_TRUE(font.Parse("x\r\n[##]\r\n[setting]\r\nfontheight=3\r\n[~A]\r\n"
                           "| /\\ |\r\n|/--\\|\r\n:  x  :\r\n"));
    EXPECT_EQ(font.Glyph("A"), (std::vector<std::string>{" /\\ ", "/--\\", "  x  "}));
    EXPECT_TRUE(font.Glyph("B").empty());
}

TEST(BannerFont, LowerAndUpperCaseFindTheirOwnSections) {
    const CBannerFont font =
        MakeFont("1", {{"a", {"lower"}}, {"A", {"upper"}}, {"\xD6\xD0", {"zhong"}}});
    EXPECT_EQ(font.Glyph("a"), std::vector<std::string>{"lower"});
    EXPECT_EQ(font.Glyph("A"), std::vector<std::string>{"upper"});
    EXPECT_EQ(font.Glyph("\xD6\xD0"), std::vector<std::string>{"zhong"});
}

TEST(BannerFont, ControlCharactersNeverFindTheSpaceGlyph) {
    // "~" + a tab or a line break trims to "~", the space's section.
    const CBannerFont font = MakeFont("1", {{" ", {"##"}}});
    EXPECT_EQ(font.Glyph(" "), std::vector<std::string>{"##"});
    for (const char* c : {"\t", "\r", "\n", "\v", "\f"})
        EXPECT_TRUE(font.Glyph(c).empty()) << int(c[0]);
}

TEST(BannerFont, ALineShorterThanTwoCharactersEndsTheRows) {
    CBannerFont font;
    font.Parse("x\n[setting]\nfontheight=3\n[~A]\n|a|\nx\n|b|\n");
    EXPECT_EQ(font.Glyph("A"), std::vector<std::string>{"a"});
}

TEST(BannerFont, RowsBeyondTheKeyListSizeAreDropped) {
    // Each row line is 1000 bytes and a zero: two fit in 2500, three do not.
    const std::string row(998, 'x');
    const CBannerFont font = MakeFont("3", {{"A", {row, row, row}}});
    EXPECT_EQ(font.Glyph("A"), (std::vector<std::string>{row, row}));
}

TEST(BannerFont, FontHeightIsAWholeNumberInRangeOrZero) {
    const struct {
        const char* value;
        int height;
    } cases[] = {
        {"5", 5},  {" 12 ", 12}, {"+3", 3},    {"", 0},    {"2x", 0},          {"2.5", 0},
        {"-4", 0}, {"0", 0},     {"833", 833}, {"834", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) {
        CBannerFont font;
        font.Parse(std::string("x\n[setting]\nfontheight=") + c.value + "\n");
        EXPECT_EQ(font.FontHeight(), c.height) << '"' << c.value << '"';
    }
    EXPECT_EQ(MakeFont("", {}).FontHeight(), 0);
}

TEST(BannerFont, MinSpaceDefaultsToMinusThree) {
    EXPECT_EQ(MakeFont("2", {}).MinSpace(), "-3");
    CBannerFont font;
    font.Parse("x\n[setting]\nminspace=1\n");
    EXPECT_EQ(font.MinSpace(), "1");
}

TEST(BannerFont, DescriptionRunsFromTheSecondLineToTheMarker) {
    const struct {
        const char* file;
        const char* description;
    } cases[] = {
        {"title\r\nline one\r\nline two\r\n[##]\r\n[setting]\r\n", "line one\r\nline two"},
        {"title\nlf only\n[##]\nnot shown\n", "lf only"},
        {"title\nno marker\n[setting]\nfontheight=1", "no marker\r\n[setting]\r\nfontheight=1"},
        {"title\n[##]\n", ""},
        {"only a title", ""},
        {"title\n [##]\nstill text\n[##]\n", " [##]\r\nstill text"},
    };
    for (const auto& c : cases) {
        CBannerFont font;
        font.Parse(c.file);
        EXPECT_EQ(font.Description(), c.description) << c.file;
    }
}

TEST(BannerFont, MissingOrOversizedFilesLoadAsEmptyFonts) {
    CBannerFont font;
    font.Parse(FontText("2", {{"A", {"x", "y"}}}));
    EXPECT_FALSE(font.Load("/nonexistent/folder/font.fnt"));
    EXPECT_EQ(font.FontHeight(), 0);
    EXPECT_TRUE(font.Glyph("A").empty());

    std::string big = FontText("2", {{"A", {"x", "y"}}});
    big.resize(profile::kMaxProfileBytes + 1, ' ');
    EXPECT_FALSE(font.Parse(big));
    EXPECT_EQ(font.FontHeight(), 0);
    EXPECT_TRUE(font.Glyph("A").empty());
}
