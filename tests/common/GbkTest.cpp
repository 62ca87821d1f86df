#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gbk/Gbk.h"

namespace {

struct WalkCase {
    const char* name;
    std::string row;
    std::vector<int> leadColumns; // every column where a character of two bytes begins
};

TEST(GbkWalk, LeadCellsFollowTheWalkFromColumnZero) {
    const WalkCase cases[] = {
        {"ascii only", "abc", {}},
        {"one chinese character", "\xd6\xd0", {0}},
        {"character after a letter", "a\xd6\xd0", {1}},
        // Three high bytes: the walk pairs the first two, the third stands alone.
        {"odd run of high bytes", "\xb0\xa1\xb0", {0, 2}},
        {"trail byte that looks like a lead", "\xb0\xb0\xb0\xb0", {0, 2}},
        {"euro sign is single-byte",
         "\x80"
         "a",
         {}},
        {"lone lead in last column", "ab\xd6", {2}},
    };
    for (const WalkCase& c : cases) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(c.row.data());
        const int width = static_cast<int>(c.row.size());
        std::vector<int> found;
        for (int x = 0; x < width; ++x)
            if (gbk::IsLeadAt(row, width, x)) found.push_back(x);
        EXPECT_EQ(found, c.leadColumns) << c.name;
        EXPECT_FALSE(gbk::IsLeadAt(row, width, -1)) << c.name;
        EXPECT_FALSE(gbk::IsLeadAt(row, width, width)) << c.name;
    }
}

TEST(GbkWalk, AgreesWithAWalkFromColumnZeroOnRandomRows) {
    std::mt19937 rng(936);
    for (int round = 0; round < 2000; ++round) {
        const int width = 1 + static_cast<int>(rng() % 40);
        std::vector<std::uint8_t> row(width);
        // Mostly high bytes, with trail-range low bytes between them.
        for (auto& b : row)
            b = static_cast<std::uint8_t>(rng() % 3 ? 0x81 + rng() % 0x7E : 0x40 + rng() % 0x3F);
        std::vector<bool> lead(width, false);
        for (int x = 0; x < width;) {
            if (row[x] >= 0x81) lead[x] = true;
            x += row[x] >= 0x81 ? 2 : 1;
        }
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(gbk::IsLeadAt(row.data(), width, x), lead[x])
                << "round " << round << " x " << x;
    }
}

TEST(GbkWalk, CharStartFindsTheLeadOfATrailCell) {
    const std::string row = "a\xd6\xd0"
                            "b";
    const auto* p = reinterpret_cast<const std::uint8_t*>(row.data());
    EXPECT_EQ(gbk::CharStart(p, 4, 0), 0);
    EXPECT_EQ(gbk::CharStart(p, 4, 1), 1);
    EXPECT_EQ(gbk::CharStart(p, 4, 2), 1);
    EXPECT_EQ(gbk::CharStart(p, 4, 3), 3);
}

TEST(GbkConvert, CodePage936BothWays) {
    struct Case {
        const char* name;
        std::string cp936;
        std::string utf8;
    } cases[] = {
        {"ascii", "Abc 1", "Abc 1"},           {"chinese", "\xd6\xd0\xce\xc4", "中文"},
        {"euro sign is 0x80", "\x80", "€"},    {"full block is A8 80", "\xa8\x80", "█"},
        {"lower half block", "\xa8\x7b", "▄"}, {"escape bytes pass", "\x1b[1m", "\x1b[1m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbk::ToUtf8(c.cp936), c.utf8) << c.name;
        EXPECT_EQ(gbk::FromUtf8(c.utf8), c.cp936) << c.name;
        EXPECT_EQ(gbk::FromUtf16(gbk::ToUtf16(c.cp936)), c.cp936) << c.name;
    }
}

TEST(GbkConvert, UnconvertibleInputIsReplacedNotDropped) {
    // An emoji has no CP936 form: one '?' stands for the whole character.
    EXPECT_EQ(gbk::FromUtf8("a\xF0\x9F\x98\x80"
                            "b"),
              "a?b");
    // A lead byte without a trail at the end of the text.
    EXPECT_EQ(gbk::ToUtf8("a\xd6"), "a\xEF\xBF\xBD");
    EXPECT_EQ(gbk::FromUtf16(u"x\xD800y"), "x?y");
}

} // namespace
