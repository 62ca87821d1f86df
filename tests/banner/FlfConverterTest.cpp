// flf2fnt's conversion: FIGlet rows, end marks and hard blanks, the comment
// lines as description, and the fonts shipped from FIGlet's own files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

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

// The rows of a block without the blank columns every row has at its left
// and the blanks at the ends; empty rows at the top and bottom go.
std::vector<std::string> TrimmedRows(const std::string& text, const std::string& eol) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find(eol, at);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(at, end - at);
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        rows.push_back(row);
        at = end + eol.size();
    }
    while (!rows.empty() && rows.back().empty())
        rows.pop_back();
    while (!rows.empty() && rows.front().empty())
        rows.erase(rows.begin());
    std::size_t left = std::string::npos;
    for (const std::string& r : rows)
        if (!r.empty()) left = std::min(left, r.find_first_not_of(' '));
    for (std::string& r : rows)
        r = r.size() > left ? r.substr(left) : std::string();
    return rows;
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

// The shape the fuzzer found: a comment line holding a lone CR before
// "[~]". The profile reader starts a line at a lone CR, so the converter
// must not let one through.
TEST(FlfConverter, ALoneCrInACommentCannotStartASection) {
    const std::vector<std::string> comments[] = {
        {"by someone\r[~]"},
        {"\r[~]"},
        {"x\r[A]\r[setting]\rfontheight=9"},
        {"tab\t[~]", "\x01\r[##]\x7f"},
    };
    for (const auto& lines : comments) {
        const auto c = flf::ConvertFlf(Flf(lines, {}), "cr");
        ASSERT_TRUE(c.ok) << c.error;
        // No lone CR is left anywhere in the description.
        const std::string head = c.font.substr(0, c.font.find("[##]"));
        for (std::size_t i = 0; i < head.size(); ++i)
            if (head[i] == '\r') EXPECT_EQ(head[i + 1], '\n') << lines[0];
        const auto font = Load(c.font);
        EXPECT_EQ(font.FontHeight(), 2) << lines[0];
        EXPECT_EQ(font.Glyph("~"), (std::vector<std::string>{"~~", "~~"})) << lines[0];
        EXPECT_EQ(font.Glyph("A"), (std::vector<std::string>{"AA", "AA"})) << lines[0];
    }
}

// A font whose letters FIGlet keeps apart only by their hard blanks says so,
// and names the spacing; one whose blanks are all plain does not.
TEST(FlfConverter, HardBlanksAtTheEdgesAreNamedWithTheSpacingThatKeepsLettersApart) {
    auto font = [](const std::string& header, const std::string& edge) {
        std::string text = header + " 0\n";
        for (int code = 32; code <= 126; ++code)
            for (int r = 0; r < 2; ++r)
                text += std::string(1, char(code == '@' ? 'a' : code)) + edge + "@" +
                        (r ? "@\n" : "\n");
        return text;
    };
    struct Case {
        const char* name;
        std::string flf;
        const char* warning; // a part of it, "" for none
    } cases[] = {
        {"a hard blank at the right, fitted", font("flf2a$ 2 1 8 0", "$"), "spacing 2 keeps them"},
        {"two, full layout fitted", font("flf2a$ 2 1 8 -1 0 0 64", "$$"),
         "spacing 3 sets most as far apart"},
        {"two, full width", font("flf2a$ 2 1 8 -1", "$$"), "spacing 3 sets most"},
        {"plain blanks only", font("flf2a$ 2 1 8 0", "  "), ""},
        {"smushed", font("flf2a$ 2 1 8 1 0 0 128", "$"), ""},
    };
    for (const Case& k : cases) {
        const auto c = flf::ConvertFlf(k.flf, "edge");
        ASSERT_TRUE(c.ok) << k.name << ": " << c.error;
        std::string all;
        for (const std::string& w : c.warnings)
            if (w.find("hard blanks") != std::string::npos) all += w;
        if (*k.warning)
            EXPECT_NE(all.find(k.warning), std::string::npos) << k.name << ": " << all;
        else
            EXPECT_EQ(all, "") << k.name;
    }
}

namespace {

// figlet's own output for every input line (one banner of `height` rows each).
std::vector<std::vector<std::string>> FigletBanners(const std::string& path, int height,
                                                    const std::vector<std::string>& lines) {
    const std::string input = testing::TempDir() + "figlet-lines.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const std::string& l : lines)
            out << l << "\n";
    }
    const std::string command = "figlet -l -w 100000 -f " + path + " < " + input + " 2>/dev/null";
    std::string text;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buffer[65536];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
            text.append(buffer, n);
        pclose(f);
    }
    std::vector<std::string> rows;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        rows.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    std::vector<std::vector<std::string>> banners;
    if (rows.size() != lines.size() * std::size_t(height)) return banners;
    for (std::size_t i = 0; i < lines.size(); ++i)
        banners.emplace_back(rows.begin() + std::ptrdiff_t(i * height),
                             rows.begin() + std::ptrdiff_t((i + 1) * height));
    return banners;
}

std::size_t Width(const std::vector<std::string>& banner) {
    std::size_t w = 0;
    for (const std::string& r : banner)
        w = std::max(w, r.size());
    return w;
}

} // namespace

// The spacing a warning names is checked against figlet itself: every pair of
// letters and digits is set by figlet, the blanks between the two letters'
// ink counted from where figlet put the second (the pair's width less its
// own), and the converter's counts must be those. Smushing fonts (shadow,
// smshadow, mini, ivrit, which also runs right to left) are among them.
TEST(FlfConverter, TheSpacingNamedIsWhatFigletsOwnOutputMeasures) {
    std::vector<char> letters;
    for (char c = '0'; c <= '9'; ++c)
        letters.push_back(c);
    for (char c = 'A'; c <= 'Z'; ++c)
        letters.push_back(c);
    for (char c = 'a'; c <= 'z'; ++c)
        letters.push_back(c);
    std::vector<std::string> lines;
    for (char a : letters)
        lines.push_back(std::string(1, a));
    for (char a : letters)
        for (char b : letters)
            lines.push_back(std::string{a, b});
    for (const char* name : {"shadow", "smshadow", "mini", "ivrit", "banner", "block", "lean",
                             "standard", "slant"}) {
        const std::string path = std::string("/usr/share/figlet/") + name + ".flf";
        const std::string bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty()) << path << " is missing: install the figlet package";
        std::istringstream header(bytes.substr(6, bytes.find('\n') - 6));
        int height = 0, baseline, maxLength, oldLayout, comments, direction = 0;
        header >> height >> baseline >> maxLength >> oldLayout >> comments >> direction;
        const auto banners = FigletBanners(path, height, lines);
        ASSERT_EQ(banners.size(), lines.size()) << "figlet did not run: install the figlet package";

        std::vector<int> count;
        int pairs = 0, apart = 0;
        const std::size_t n = letters.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                // Right to left, the second letter typed stands on the left.
                const auto& left = banners[direction == 1 ? j : i];
                const auto& right = banners[direction == 1 ? i : j];
                const auto& pair = banners[n + i * n + j];
                const long offset = long(Width(pair)) - long(Width(right));
                long nearest = -1;
                for (int r = 0; r < height; ++r) {
                    const std::size_t last = left[r].find_last_not_of(' ');
                    const std::size_t first = right[r].find_first_not_of(' ');
                    if (last == std::string::npos || first == std::string::npos) continue;
                    const long d = offset + long(first) - long(last) - 1;
                    if (nearest < 0 || d < nearest) nearest = std::max(d, 0L);
                }
                if (nearest < 0) continue;
                ++pairs;
                if (nearest > 0) ++apart;
                if (std::size_t(nearest) >= count.size()) count.resize(std::size_t(nearest) + 1);
                ++count[std::size_t(nearest)];
            }
        const int typical = int(std::max_element(count.begin(), count.end()) - count.begin());

        const auto c = flf::ConvertFlf(bytes, name);
        ASSERT_TRUE(c.ok) << name << ": " << c.error;
        std::string warning;
        for (const std::string& w : c.warnings)
            if (w.find("hard blanks") != std::string::npos) warning = w;
        if (apart == 0) {
            EXPECT_EQ(warning, "") << name;
            continue;
        }
        std::string expected = "hard blanks became blanks: at spacing 1, " +
                               std::to_string(apart) + " of " + std::to_string(pairs) +
                               " letter pairs touch that FIGlet sets apart; spacing 2 keeps them apart";
        if (typical + 1 != 2)
            expected += ", spacing " + std::to_string(typical + 1) +
                        " sets most as far apart as FIGlet does";
        EXPECT_EQ(warning, expected) << name;
    }
}

// FIGlet's own fonts that set letters apart by hard blanks: the converter
// names a spacing, and at it a word comes out as figlet itself prints it.
TEST(FlfConverter, FigletsFittedFontsAtTheNamedSpacingLookAsFigletSetsThem) {
    struct Case {
        const char* name;
        int spacing;
        const char* word;
    } cases[] = {{"banner", 2, "HIW"}, {"block", 3, "Hello"}, {"lean", 3, "Hello"}};
    for (const Case& k : cases) {
        const std::string path = std::string("/usr/share/figlet/") + k.name + ".flf";
        const std::string bytes = ReadAll(path);
        ASSERT_FALSE(bytes.empty()) << path << " is missing: install the figlet package";
        const auto c = flf::ConvertFlf(bytes, k.name);
        ASSERT_TRUE(c.ok) << k.name << ": " << c.error;
        std::string all;
        for (const std::string& w : c.warnings)
            all += w;
        EXPECT_NE(all.find("spacing " + std::to_string(k.spacing) +
                           (k.spacing == 2 ? " keeps them apart" : " sets most")),
                  std::string::npos)
            << k.name << ": " << all;
        // figlet's rows beside the composed ones, both without the blank
        // columns at their ends.
        const std::string command =
            std::string("figlet -w 1000 -f ") + path + " " + k.word + " 2>/dev/null";
        std::string figlet;
        if (FILE* f = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, f)) > 0)
                figlet.append(buffer, n);
            pclose(f);
        }
        ASSERT_FALSE(figlet.empty()) << "figlet did not run: install the figlet package";
        const auto loaded = Load(c.font);
        const std::string composed = banner::ComposeBanner(loaded, k.word, k.spacing);
        EXPECT_EQ(TrimmedRows(composed, "\r\n"), TrimmedRows(figlet, "\n")) << k.name;
    }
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
