// Every font that ships in plugin/fonts: it has a height and a description,
// each glyph section is named as composition looks it up, and each glyph is a
// clean rectangle of the font's height.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>

#include "core/BannerCompose.h"
#include "core/BannerFont.h"
#include "profile/Profile.h"

namespace {

const std::string kFontDir = std::string(CELLSCRIBE_BINARY_DIR) + "/plugin/fonts/";

std::vector<std::string> FontFiles() {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(kFontDir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n.size() > 4 && n.substr(n.size() - 4) == ".fnt") names.push_back(n);
        }
        ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Cells a GBK row covers: a double-byte character takes two.
std::size_t Cells(const std::string& row) {
    std::size_t cells = 0;
    for (std::size_t i = 0; i < row.size(); ++cells) {
        const bool pair = static_cast<std::uint8_t>(row[i]) >= 0x81 && i + 1 < row.size();
        if (pair) ++cells;
        i += pair ? 2 : 1;
    }
    return cells;
}

} // namespace

TEST(ShippedFonts, AtLeastTheDrawnAndTheConvertedFontsAreThere) {
    const auto names = FontFiles();
    for (const char* expected :
         {"blocks.fnt", "tiny.fnt", "standard.fnt", "small.fnt", "slant.fnt", "big.fnt"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST(ShippedFonts, EveryGlyphIsNamedForItsCharacterAndIsARectangle) {
    for (const std::string& name : FontFiles()) {
        SCOPED_TRACE(name);
        banner::CBannerFont font;
        ASSERT_TRUE(font.Load(kFontDir + name));
        ASSERT_GT(font.FontHeight(), 0);
        EXPECT_FALSE(font.Description().empty());

        profile::CProfile p;
        ASSERT_TRUE(p.Load(kFontDir + name));
        int glyphs = 0;
        for (const std::string& section : p.Sections()) {
            if (section.empty() || section[0] != '~') continue;
            const bool two = section.size() == 3 && section[1] == '~';
            // The space's section "~ " reads back trimmed.
            const std::string character = section == "~" ? " " : section.substr(two ? 2 : 1);
            EXPECT_EQ(banner::GlyphSectionName(character), section == "~" ? "~ " : section);
            const auto rows = font.Glyph(character);
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(font.FontHeight())) << section;
            for (const std::string& row : rows)
                EXPECT_EQ(Cells(row), Cells(rows[0])) << section << " row \"" << row << '"';
            ++glyphs;
        }
        EXPECT_GE(glyphs, 60);
    }
}

TEST(ShippedFonts, TheBlockFontKeepsItsGridAtDefaultSpacing) {
    banner::CBannerFont font;
    ASSERT_TRUE(font.Load(kFontDir + "blocks.fnt"));
    // Blank pixels are full-width spaces (A1 A1), so no ASCII blank may appear
    // between two letters, and every row of the block has the same width.
    const std::string composed = banner::ComposeBanner(font, "HI\xD6\xD0", 1);
    std::vector<std::string> rows;
    for (std::size_t pos = 2, end; pos <= composed.size(); pos = end + 2) {
        end = std::min(composed.find("\r\n", pos), composed.size());
        rows.push_back(composed.substr(pos, end - pos));
    }
    ASSERT_EQ(rows.size(), 5u);
    for (const std::string& row : rows) {
        EXPECT_EQ(row.find(' '), std::string::npos) << row;
        EXPECT_EQ(Cells(row), Cells(rows[0]));
    }
    // H (5 pixels), I (3), 中 (5), each with a blank column, two cells each.
    EXPECT_EQ(Cells(rows[0]), (6u + 4u + 6u) * 2);
}
