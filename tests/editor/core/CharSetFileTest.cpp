#include <gtest/gtest.h>

#include "charset/CharSetFile.h"
#include "profile/Profile.h"

namespace {

profile::CProfile Parsed(const std::string& bytes) {
    profile::CProfile file;
    EXPECT_TRUE(file.Parse(bytes));
    return file;
}

// "框" and "线" in GBK.
const std::string kKuang = "\xBF\xF2", kXian = "\xCF\xDF";

TEST(CharSetFile, NamesSplitAtBarsAndKeepEmptyOnes) {
    struct Case {
        const char* value;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a|b|c", {"a", "b", "c"}},
        {"a||c", {"a", "", "c"}},
    };
    for (const Case& c : cases) {
        const auto file = Parsed(std::string("[CharSet]\nCharSetNames=") + c.value + "\n");
        EXPECT_EQ(charset::ReadNames(file), c.names) << c.value;
    }
    EXPECT_TRUE(charset::ReadNames(Parsed("")).empty());
}

TEST(CharSetFile, ReadsEachSetWithItsText) {
    const auto file = Parsed("[CharSet]\nCharSetNames=" + kKuang + "|b\nCharSet0=ab\x1Bx y\n");
    const auto sets = charset::ReadSets(file);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, kKuang);
    EXPECT_EQ(sets[0].text, "ab\x1Bx y");
    EXPECT_EQ(sets[1].name, "b");
    EXPECT_EQ(sets[1].text, "") << "a missing text is empty";
    EXPECT_EQ(charset::ReadText(file, 7), "");
}

TEST(CharSetFile, SavingFewerSetsDeletesTheTextsLeftOver) {
    auto file = Parsed("[CharSet]\nCharSetNames=a|b|c|d|e\nCharSet0=0\nCharSet1=1\n"
                       "CharSet2=2\nCharSet3=3\nCharSet4=4\n[Other]\nCharSet3=kept\n");
    charset::WriteSets(file, {{"x", "X"}, {"y", kKuang + "\x1B" + kXian}, {"z", ""}});
    EXPECT_EQ(file.Keys("CharSet"),
              (std::vector<std::string>{"CharSetNames", "CharSet0", "CharSet1", "CharSet2"}));
    EXPECT_FALSE(file.HasKey("CharSet", "CharSet3"));
    EXPECT_FALSE(file.HasKey("CharSet", "CharSet4"));
    EXPECT_EQ(file.GetString("Other", "CharSet3"), "kept") << "other sections stay";
    EXPECT_EQ(file.GetString("CharSet", "CharSetNames"), "x|y|z");

    // What was written reads back as the same sets.
    const auto again = charset::ReadSets(Parsed(file.Serialise()));
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].text, kKuang + "\x1B" + kXian);
    EXPECT_EQ(again[2].text, "");
}

TEST(CharSetFile, SavingIntoAMissingFileCreatesTheSection) {
    profile::CProfile file;
    charset::WriteSets(file, {{"only", "ab"}});
    EXPECT_EQ(file.Serialise(), "[CharSet]\r\nCharSet0=ab\r\nCharSetNames=only\r\n");
}

TEST(CharSetFile, RowsAndLinesConvertBothWays) {
    struct Case {
        std::string stored, lines;
    };
    const Case cases[] = {
        {"", ""},
        {"ab", "ab"},
        {"ab\x1Bx y", "ab\r\nx y"},
        {"\x1B\x1B", "\r\n\r\n"},
        {kKuang + "\x1B" + kXian, kKuang + "\r\n" + kXian},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charset::RowsToLines(c.stored), c.lines);
        EXPECT_EQ(charset::LinesToRows(c.lines), c.stored);
    }
    // A lone line feed is not a row break of the dialog's text.
    EXPECT_EQ(charset::LinesToRows("a\nb"), "a\nb");
}

} // namespace
