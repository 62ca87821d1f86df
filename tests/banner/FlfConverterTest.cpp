// flf2fnt's conversion: FIGlet rows, end marks and hard blanks, the comment
// lines as description, and the fonts shipped from FIGlet's own files.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "FlfConverter.h"
#include "core/BannerCompose.h"
#include "core/BannerFont.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A FIGlet font of height 2 whose every glyph is the character twice per row,
// except the ones given.
std::string Flf(const std::vector<std::string>& comments,
                const std::vector<std::pair<char, std::vector<std::string>>>& special) {
    std::string text = "flf2a$ 2 1 8 0 " + std::to_string(comments.size()) + "\n";
    for (const std::string& c : comments)
        text += c + "\n";
    for (int code = 32; code <= 126; ++code) {
        std::vector<std::string> rows = {std::string(2, char(code)) + "@",
                                         std::string(2, char(code)) + "@@"};
        for (const auto& s : special)
            if (s.first == code) rows = s.second;
        for (const std::string& r : rows)
            text += r + "\n";
    }
    return text;
}

banner::CBannerFont Load(const std::string& fnt) {
    banner::CBannerFont font;
    EXPECT_TRUE(font.Parse(fnt));
    return font;
}

} // namespace

TEST(FlfConverter, RowsLoseTheirEndMarksAndHardBlanksBecomeBlanks) {
    // Blanks before the end marks belong to the row; blanks after them do not.
    const auto c = flf::ConvertFlf(Flf({}, {{'A', {" /$\\ @ ", "/-$-\\  @@"}}}), "t");
    ASSERT_TRUE(c.ok) << c.error;
    const auto font = Load(c.font);
    EXPECT_EQ(font.FontHeight(), 2);
    EXPECT_EQ(font.Glyph("A"), (std::vector<std::string>{" / \\ ", "/- -\\  "}));
    EXPECT_EQ(font.Glyph("a"), (std::vector<std::string>{"aa", "aa"}));
    EXPECT_EQ(font.Glyph("~"), (std::vector<std::string>{"~~", "~~"}));
    EXPECT_EQ(font.Glyph("["), (std::vector<std::string>{"[[", "[["}));
    EXPECT_EQ(font.Glyph(";"), (std::vector<std::string>{";;", ";;"}));
    EXPECT_TRUE(c.warnings.size() == 1) << "only '=' is left out";
}

TEST(FlfConverter, EveryBlankOfTheSpaceGlyphBecomesAWidthMark) {
    const auto c = flf::ConvertFlf(Flf({}, {{' ', {" $@", "$ @@"}}}), "t");
    ASSERT_TRUE(c.ok) << c.error;
    const auto font = Load(c.font);
    EXPECT_EQ(font.Glyph(" "), (std::vector<std::string>{"##", "##"}));
    // So the space keeps its width between letters, printed as blanks.
    EXPECT_EQ(banner::ComposeBanner(font, "A A", 1), "\r\nAA  AA\r\nAA  AA");
}

TEST(FlfConverter, AGlyphWithAnEqualsSignIsLeftOutWithAWarning) {
    const auto c = flf::ConvertFlf(Flf({}, {}), "t");
    ASSERT_TRUE(c.ok) << c.error;
    ASSERT_EQ(c.warnings.size(), 1u);
    EXPECT_NE(c.warnings[0].find("'='"), std::string::npos) << c.warnings[0];
    EXPECT_TRUE(Load(c.font).Glyph("=").empty());
}

TEST(FlfConverter, CommentLinesBecomeTheDescriptionAndStayText) {
    const auto c = flf::ConvertFlf(
        Flf({"Tiny by A. Author 1/99", "[~A]", "[##]", "Permission is given."}, {}), "tiny");
    ASSERT_TRUE(c.ok) << c.error;
    const auto font = Load(c.font);
    const std::string& d = font.Description();
    EXPECT_EQ(d.rfind("FIGlet font \"tiny\"", 0), 0u) << d;
    EXPECT_NE(d.find("\r\nTiny by A. Author 1/99\r\n> [~A]\r\n> [##]\r\nPermission is given."),
              std::string::npos)
        << d;
    // The comment "[~A]" did not become the glyph of A.
    EXPECT_EQ(font.Glyph("A"), (std::vector<std::string>{"AA", "AA"}));
}

TEST(FlfConverter, Latin1AndUtf8CommentsComeOutInGbk) {
    const auto latin1 = flf::ConvertFlf(Flf({"caf\xE9 \xFC"}, {}), "t");
    const auto utf8 = flf::ConvertFlf(Flf({"caf\xC3\xA9 \xC3\xBC"}, {}), "t");
    ASSERT_TRUE(latin1.ok && utf8.ok);
    // é and ü are A8 A6 and A8 B9 in GBK.
    EXPECT_NE(Load(latin1.font).Description().find("caf\xA8\xA6 \xA8\xB9"), std::string::npos);
    EXPECT_EQ(Load(latin1.font).Description(), Load(utf8.font).Description());
}

TEST(FlfConverter, BrokenFilesAreRefused) {
    const struct {
        const char* name;
        std::string flf;
    } cases[] = {
        {"empty", ""},
        {"no signature", "figlet 2 1 8 0 0\n"},
        {"no numbers", "flf2a$\n"},
        {"height 0", "flf2a$ 0 0 8 0 0\n"},
        {"height too big", "flf2a$ 900 1 8 0 0\n"},
        {"comments past the end", "flf2a$ 2 1 8 0 5\nonly one\n"},
    };
    for (const auto& c : cases) {
        const auto r = flf::ConvertFlf(c.flf, "t");
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
    }
}

TEST(FlfConverter, AFileThatEndsEarlyKeepsTheGlyphsBeforeTheEnd) {
    std::string text = Flf({}, {});
    text.resize(text.find("BB@"));
    const auto c = flf::ConvertFlf(text, "t");
    ASSERT_TRUE(c.ok) << c.error;
    const auto font = Load(c.font);
    EXPECT_FALSE(font.Glyph("A").empty());
    EXPECT_TRUE(font.Glyph("B").empty());
}

// The converted fonts in banner/fonts are exactly what flf2fnt makes of the
// FIGlet fonts that Debian's figlet package installs (scripts/setup.sh).
TEST(FlfConverter, ShippedFontsAreTheConvertersOutput) {
    for (const char* name : {"standard", "small", "slant", "big"}) {
        const std::string flfPath = std::string("/usr/share/figlet/") + name + ".flf";
        const std::string flfBytes = ReadAll(flfPath);
        ASSERT_FALSE(flfBytes.empty()) << flfPath << " is missing: install the figlet package";
        const auto c = flf::ConvertFlf(flfBytes, name);
        ASSERT_TRUE(c.ok) << name << ": " << c.error;
        const std::string shipped =
            ReadAll(std::string(CELLSCRIBE_SOURCE_DIR) + "/banner/fonts/" + name + ".fnt");
        EXPECT_EQ(shipped, c.font) << name << ".fnt differs; run scripts/convert-fonts.sh";

        const auto font = Load(shipped);
        EXPECT_GT(font.FontHeight(), 0) << name;
        // The FIGlet font's first comment line (its author) and the licence.
        const std::string author =
            flfBytes.substr(flfBytes.find('\n') + 1,
                            flfBytes.find('\n', flfBytes.find('\n') + 1) - flfBytes.find('\n') - 1);
        EXPECT_NE(font.Description().find(author), std::string::npos) << name << ": " << author;
        EXPECT_NE(font.Description().find("BSD-3-clause"), std::string::npos) << name;
        for (int code = 33; code <= 126; ++code) {
            if (code != '=') {
                EXPECT_FALSE(font.Glyph(std::string(1, char(code))).empty()) << name << " " << code;
            }
        }
    }
}
