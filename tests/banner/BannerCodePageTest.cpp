// A composed banner in a document's code page: each character keeps its
// cells, so rows stay as wide as they were and block letters stay whole.
#include <gtest/gtest.h>

#include "codepage/CodePage.h"
#include "core/BannerCodePage.h"
#include "core/BannerCompose.h"
#include "core/BannerFont.h"
#include "gbk/Gbk.h"

namespace {

std::vector<std::string> Rows(const std::string& block) {
    std::vector<std::string> rows;
    for (std::size_t at = 0; at <= block.size();) {
        std::size_t end = block.find("\r\n", at);
        if (end == std::string::npos) end = block.size();
        rows.push_back(block.substr(at, end - at));
        at = end + 2;
    }
    return rows;
}

// A row cell by cell: '#' where a full block stands, '.' for other ink, ' '
// for blanks (the ideographic space among them).
std::string InkMask(int codePage, const std::string& row) {
    std::string mask;
    const auto* p = reinterpret_cast<const std::uint8_t*>(row.data());
    for (std::size_t i = 0; i < row.size();) {
        const std::size_t n = codepage::CharLength(codePage, p + i, row.size() - i);
        const std::string shown = codepage::ToUtf8(codePage, row.substr(i, n));
        const char mark = shown == "█" ? '#' : (shown == " " || shown == "　") ? ' ' : '.';
        mask.append(n, mark);
        i += n;
    }
    return mask;
}

} // namespace

TEST(BannerCodePage, EachCharacterKeepsItsCells) {
    const struct {
        const char* utf8; // one character, as the font holds it in GBK
        int codePage;
        std::string expected;
        std::size_t replaced;
    } cases[] = {
        {"█", 437, "\xDB\xDB", 0},     // block characters tile
        {"─", 437, "\xC4\xC4", 0},
        {"▓", 437, "\xB2\xB2", 0},
        {"　", 437, "  ", 0},           // the ideographic space is two blanks
        {"°", 437, "\xF8 ", 0},         // another character: one byte and a blank
        {"中", 437, "? ", 1},           // lacking
        {"Ａ", 437, "? ", 1},
        {"█", 950, "\xA2\x69", 0},     // Big5 has it in two bytes
        {"　", 950, "\xA1\x40", 0},
        {"中", 950, "\xA4\xA4", 0},
        {"为", 950, "? ", 1},           // a simplified character Big5 lacks
        {"A", 437, "A", 0},             // ASCII stays
        {"#", 950, "#", 0},
        {"█", 936, gbk::FromUtf8("█"), 0}, // GBK is given back as it is
    };
    for (const auto& c : cases) {
        std::size_t replaced = 99;
        EXPECT_EQ(banner::BannerInCodePage(gbk::FromUtf8(c.utf8), c.codePage, &replaced),
                  c.expected)
            << c.utf8 << " in " << c.codePage;
        EXPECT_EQ(replaced, c.replaced) << c.utf8 << " in " << c.codePage;
    }
}

// The shipped block font, drawn with full-width blocks and blanks: in CP437
// and Big5 every row keeps its width and the letters their ink.
TEST(BannerCodePage, TheBlockFontKeepsItsShapeInEveryCodePage) {
    banner::CBannerFont font;
    ASSERT_TRUE(font.Load(std::string(CELLSCRIBE_BINARY_DIR) + "/plugin/fonts/blocks.fnt"));
    const std::string gbkBlock = banner::ComposeBanner(font, "AB", 1);
    const std::vector<std::string> gbkRows = Rows(gbkBlock);
    ASSERT_GT(gbkRows.size(), 2u);
    for (int codePage : {437, 950}) {
        std::size_t replaced = 0;
        const std::string converted = banner::BannerInCodePage(gbkBlock, codePage, &replaced);
        EXPECT_EQ(replaced, 0u) << codePage;
        const std::vector<std::string> rows = Rows(converted);
        ASSERT_EQ(rows.size(), gbkRows.size()) << codePage;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows[r].size(), gbkRows[r].size()) << codePage << " row " << r;
            EXPECT_EQ(InkMask(codePage, rows[r]), InkMask(936, gbkRows[r]))
                << codePage << " row " << r;
        }
    }
}
