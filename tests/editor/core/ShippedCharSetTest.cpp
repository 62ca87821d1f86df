// The character sets shipped with the program: every set has characters,
// and every character is a double-byte GBK character that survives the
// trip to UTF-16 and back.
#include <gtest/gtest.h>

#include "charset/CharGridModel.h"
#include "charset/CharSetFile.h"
#include "gbk/Gbk.h"
#include "profile/Profile.h"

namespace {

TEST(ShippedCharSet, EverySetIsUsableGbk) {
    profile::CProfile file;
    ASSERT_TRUE(file.Load(CELLSCRIBE_SOURCE_DIR "/examples/CharSet.ini"));
    const auto sets = charset::ReadSets(file);
    ASSERT_GE(sets.size(), 5u);
    for (const charset::CharSet& set : sets) {
        const std::u16string name = gbk::ToUtf16(set.name);
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(gbk::FromUtf16(name), set.name);
        ASSERT_FALSE(set.text.empty()) << gbk::ToUtf8(set.name);

        const std::u16string wide = gbk::ToUtf16(set.text);
        EXPECT_EQ(gbk::FromUtf16(wide), set.text) << gbk::ToUtf8(set.name);
        for (char16_t c : wide) {
            if (c == u'\x1B') continue;
            const std::string bytes = gbk::FromUtf16(std::u16string(1, c));
            EXPECT_EQ(bytes.size(), 2u)
                << "U+" << std::hex << int(c) << " in " << gbk::ToUtf8(set.name);
            EXPECT_NE(c, u'?');
            EXPECT_NE(c, u'\uFFFD');
        }
        CCharGridModel grid;
        grid.SetText(set.text);
        EXPECT_GE(grid.RowCount(), 1);
        EXPECT_TRUE(grid.CanHover({0, 0})) << "the first cell holds a character";
    }
}

TEST(ShippedCharSet, InstalledBesideTheProgram) {
    profile::CProfile shipped, installed;
    ASSERT_TRUE(shipped.Load(CELLSCRIBE_SOURCE_DIR "/examples/CharSet.ini"));
    ASSERT_TRUE(installed.Load(CELLSCRIBE_BINARY_DIR "/CharSet.ini"));
    EXPECT_EQ(installed.Serialise(), shipped.Serialise());
    EXPECT_FALSE(charset::ReadNames(installed).empty());
}

} // namespace
