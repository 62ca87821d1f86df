// The plug-in's INI class, on real files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/IniFile.h"

namespace {

class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ini_.File = ::testing::TempDir() + "banner-ini-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini";
        std::remove(ini_.File.c_str());
    }
    void TearDown() override { std::remove(ini_.File.c_str()); }
    void Write(const std::string& text) { std::ofstream(ini_.File, std::ios::binary) << text; }
    banner::CIniFile ini_;
};

} // namespace

TEST_F(IniFileTest, GetSettingGivesTheDefaultForMissingAndEmptyValues) {
    Write("[s]\nname=value\nempty=\n");
    EXPECT_EQ(ini_.GetSetting("s", "name", "d"), "value");
    EXPECT_EQ(ini_.GetSetting("s", "empty", "d"), "d");
    EXPECT_EQ(ini_.GetSetting("s", "missing", "d"), "d");
    EXPECT_EQ(ini_.GetSetting("other", "name", "d"), "d");
}

TEST_F(IniFileTest, GetSettingCutsLongValuesAtACharacterBoundary) {
    Write("[s]\nascii=" + std::string(300, 'x') + "\nwide=x" + std::string(20 * 2 * 7, '\xB0') +
          "\n");
    EXPECT_EQ(ini_.GetSetting("s", "ascii", ""), std::string(254, 'x'));
    // "x" then double-byte characters: 254 bytes would split one, so 253.
    const std::string wide = ini_.GetSetting("s", "wide", "");
    EXPECT_EQ(wide, "x" + std::string(252, '\xB0'));
}

TEST_F(IniFileTest, SaveSettingWritesAndReadsBack) {
    EXPECT_TRUE(ini_.SaveSetting("s", "k", "v 1"));
    EXPECT_EQ(ini_.GetSetting("s", "k", ""), "v 1");
    banner::CIniFile nowhere;
    nowhere.File = "/nonexistent/folder/x.ini";
    EXPECT_FALSE(nowhere.SaveSetting("s", "k", "v"));
}

TEST_F(IniFileTest, GetSectionStopsAtTheFirstShortName) {
    Write("[rows]\n|ab|\nx\n|cd|\n[two]\nk1=1\nk2=2\n");
    std::vector<std::string> keys = {"stale"};
    EXPECT_EQ(ini_.GetSection("rows", keys), 1);
    EXPECT_EQ(keys, (std::vector<std::string>{"", "|ab|"}));
    EXPECT_EQ(ini_.GetSection("two", keys), 2);
    EXPECT_EQ(keys, (std::vector<std::string>{"", "k1", "k2"}));
    EXPECT_EQ(ini_.GetSection("missing", keys), 0);
    EXPECT_EQ(keys, std::vector<std::string>{""});
}

TEST_F(IniFileTest, GetSectionKeepsNamesWithinTheListSize) {
    const std::string name(999, 'n'); // 1000 bytes with its zero: two fit in 2500
    Write("[big]\n" + name + "1\n" + name + "2\n" + name + "3\n");
    std::vector<std::string> keys;
    EXPECT_EQ(ini_.GetSection("big", keys), 2);
    EXPECT_EQ(keys[2], name + "2");
}

TEST_F(IniFileTest, DeleteSectionRemovesItWhole) {
    Write("[a]\nk=1\n[b]\nk=2\n");
    EXPECT_TRUE(ini_.DeleteSection("a"));
    EXPECT_EQ(ini_.GetSetting("a", "k", "gone"), "gone");
    EXPECT_EQ(ini_.GetSetting("b", "k", ""), "2");
}
