#include <gtest/gtest.h>

#include <cctype>

#include "command/MenuLayout.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "lang/Language.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"

namespace fs = std::filesystem;

namespace {

// A program folder with a "language" folder, removed afterwards.
class LanguageFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        dir_ = fs::temp_directory_path() / ("cellscribe-lang-" + std::to_string(seed()));
        fs::create_directories(dir_ / "language");
        lang::ResetCurrent();
    }
    void TearDown() override {
        lang::ResetCurrent();
        fs::remove_all(dir_);
    }
    std::string Dir() const { return dir_.string(); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "language" / name, std::ios::binary) << text;
    }

    fs::path dir_;
};

const char* kEnglish = "[Info]\n"
                       "language=English\n"
                       "codepage=437\n"
                       "[String]\n"
                       "57601=Opens a file|Open\n"
                       "1049=Save changes to %s?\n"
                       "57345=\n"
                       "[Menu]\n"
                       "57600=&New\n"
                       "57600p=&File\n"
                       "31002P=Ca&nvas\n"
                       "[Dlg_1010]\n"
                       "Title=Insert frames\n"
                       "2=&After|the current frame\n"
                       "65535=Static\n"
                       "[Dialog_Common]\n"
                       "2=Common two\n"
                       "3=Common three\n";

TEST(LanguageFileName, CodePageChoosesTheCode) {
    struct Row {
        int codePage;
        const char* file;
    } rows[] = {
        {932, "/p/language/cejpn.ini"},  {936, "/p/language/cechs.ini"},
        {950, "/p/language/cecht.ini"},  {437, "/p/language/ceeng.ini"},
        {1252, "/p/language/ceeng.ini"}, {0, "/p/language/ceeng.ini"},
        {949, "/p/language/ceeng.ini"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(CLanguage::FileName("/p", r.codePage), r.file) << r.codePage;
}

TEST_F(LanguageFolder, FileSectionsLandInTheTable) {
    Write("ceeng.ini", kEnglish);
    CStringTable t;
    ASSERT_TRUE(CLanguage::ReadFile(Dir() + "/language/ceeng.ini", &t));
    EXPECT_EQ(t.Menu(cmd::FileNew), "&New");
    EXPECT_EQ(t.Popup(cmd::FileNew), "&File") << "the %up key is the popup's";
    EXPECT_EQ(t.Popup(cmd::CanvasFitWindow), "Ca&nvas") << "an upper-case P is a popup key too";
    EXPECT_EQ(t.Menu(cmd::CanvasFitWindow), "适应窗口(&W)") << "a popup key is not its item's";
    EXPECT_EQ(t.String(cmd::FileOpen), "Opens a file\nOpen") << "| is a line break";
    EXPECT_EQ(lang::PromptPart(t.String(cmd::FileOpen)), "Opens a file");
    EXPECT_EQ(lang::TipPart(t.String(cmd::FileOpen)), "Open");
    EXPECT_EQ(lang::TipPart("prompt only"), "");
    EXPECT_EQ(t.String(str::StatusReady), "就绪") << "an empty value keeps the built-in text";
    EXPECT_EQ(t.Dialog(dlg::InsertFrames, CStringTable::kTitle), "Insert frames");
    EXPECT_EQ(t.Dialog(dlg::InsertFrames, 2), "&After\nthe current frame");
    EXPECT_EQ(t.Dialog(dlg::InsertFrames, 3), "Common three") << "Dialog_Common fills gaps";
    EXPECT_EQ(t.Dialog(dlg::InsertFrames, 65535), "Static");
    EXPECT_EQ(t.Dialog(dlg::About, 2), "Common two") << "in every dialog";
    EXPECT_EQ(t.Dialog(dlg::About, CStringTable::kTitle), "关于 Cellscribe");
    EXPECT_FALSE(CLanguage::ReadFile(Dir() + "/language/missing.ini", &t));
}

TEST_F(LanguageFolder, PluginSectionsNameThePluginByItsProgId) {
    Write("ceeng.ini", "[Info]\ncodepage=437\n"
                       "[Plugin_Cellplug.Banner]\nName=Banner Plug-in\nMenuName=Banner Editor\n"
                       "Description=\nOther=not a member\n"
                       "[plugin_test.good]\nmenuname=Good in English\n");
    CStringTable t;
    ASSERT_TRUE(CLanguage::ReadFile(Dir() + "/language/ceeng.ini", &t));
    ASSERT_TRUE(t.PluginText("Cellplug.Banner", "Name"));
    EXPECT_EQ(*t.PluginText("Cellplug.Banner", "Name"), "Banner Plug-in");
    EXPECT_EQ(*t.PluginText("cellplug.banner", "MENUNAME"), "Banner Editor") << "any case";
    EXPECT_FALSE(t.PluginText("Cellplug.Banner", "Description")) << "empty: the plug-in's own";
    EXPECT_FALSE(t.PluginText("Cellplug.Banner", "Other")) << "only the four texts";
    EXPECT_FALSE(t.PluginText("Cellplug.Banner", "MenuDescription"));
    ASSERT_TRUE(t.PluginText("Test.Good", "MenuName"));
    EXPECT_EQ(*t.PluginText("Test.Good", "MenuName"), "Good in English");
    EXPECT_FALSE(t.PluginText("Test.Other", "MenuName"));
    EXPECT_FALSE(CStringTable::Builtin().PluginText("Cellplug.Banner", "Name"));
}

TEST(ShippedEnglish, NamesTheBannerPlugin) {
    CStringTable english;
    ASSERT_TRUE(CLanguage::ReadFile(CELLSCRIBE_SOURCE_DIR "/editor/resources/language/ceeng.ini",
                                    &english));
    for (const char* member : {"Name", "Description", "MenuName", "MenuDescription"}) {
        const std::string* text = english.PluginText("Cellplug.Banner", member);
        ASSERT_TRUE(text) << member;
        for (unsigned char c : *text)
            EXPECT_LT(c, 0x80) << "not English: " << *text;
    }
}

// Alt and a letter opens one menu of the menu bar, never two in turn.
TEST(ShippedEnglish, MenuBarMnemonicsAreDistinct) {
    CStringTable english;
    ASSERT_TRUE(CLanguage::ReadFile(CELLSCRIBE_SOURCE_DIR "/editor/resources/language/ceeng.ini",
                                    &english));
    for (const CStringTable* table :
         {static_cast<const CStringTable*>(&english), &CStringTable::Builtin()}) {
        std::string letters;
        for (const MenuItem& menu : menu_layout::MenuBar()) {
            const std::string& title = table->Popup(menu.id);
            const std::size_t amp = title.find('&');
            ASSERT_NE(amp, std::string::npos) << title;
            ASSERT_LT(amp + 1, title.size()) << title;
            const char letter =
                static_cast<char>(std::tolower(static_cast<unsigned char>(title[amp + 1])));
            EXPECT_EQ(letters.find(letter), std::string::npos)
                << "two menus on Alt+" << letter << ", " << title;
            letters += letter;
        }
    }
}

TEST_F(LanguageFolder, GbkFilesAreDecoded) {
    // "中文" in GBK.
    Write("cechs.ini", "[Info]\ncodepage=936\n[Menu]\n57600=\xd6\xd0\xce\xc4\n");
    CStringTable t;
    ASSERT_TRUE(CLanguage::ReadFile(Dir() + "/language/cechs.ini", &t));
    EXPECT_EQ(t.Menu(cmd::FileNew), "中文");
}

TEST_F(LanguageFolder, SetCodePageFollowsTheFileAndTheBuiltinRule) {
    Write("ceeng.ini", kEnglish);
    CLanguage language(Dir(), 936);
    language.SetCodePage(936);
    EXPECT_TRUE(language.UseBuiltIn()) << "936 after 936";
    EXPECT_EQ(lang::Menu(cmd::FileNew), "新建(&N)");

    language.SetCodePage(437);
    EXPECT_FALSE(language.UseBuiltIn());
    EXPECT_EQ(language.LanguageFile(), Dir() + "/language/ceeng.ini");
    EXPECT_EQ(lang::Menu(cmd::FileNew), "&New");
    EXPECT_EQ(language.LoadText(1049), "Save changes to %s?");

    // Back to the built-in language: there is no "chs" file, so every text
    // is built in again, also the ones English had replaced.
    language.SetCodePage(936);
    EXPECT_TRUE(language.UseBuiltIn());
    EXPECT_EQ(language.CodePage(), 936);
    EXPECT_EQ(lang::Menu(cmd::FileNew), "新建(&N)");
    EXPECT_EQ(lang::Current().Popup(cmd::FileNew), "文件(&F)");

    // 1252 picks the "eng" file too; code page 0 counts as 437.
    language.SetCodePage(1252);
    EXPECT_EQ(lang::Menu(cmd::FileNew), "&New");
    language.SetCodePage(0);
    EXPECT_EQ(language.CodePage(), 437);

    // A missing file: built in, but the path is kept.
    language.SetCodePage(932);
    EXPECT_TRUE(language.UseBuiltIn());
    EXPECT_EQ(language.LanguageFile(), Dir() + "/language/cejpn.ini");
    EXPECT_EQ(lang::Menu(cmd::FileNew), "新建(&N)");
}

TEST_F(LanguageFolder, EntriesListEveryFileWithItsCodePage) {
    Write("ceeng.ini", kEnglish);
    Write("western.ini", "[Info]\nlanguage=Western\ncodepage=1252\n");
    Write("nocp.ini", "[Info]\nlanguage=No code page\n");
    Write(".hidden.ini", "[Info]\nlanguage=Hidden\ncodepage=950\n");
    Write("notes.txt", "[Info]\nlanguage=Text\n");
    CLanguage language(Dir());
    const auto entries = language.ListEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, "English");
    EXPECT_EQ(entries[1].text, "No code page");
    EXPECT_EQ(entries[1].codePage, 437);
    EXPECT_EQ(entries[2].text, "Western");
    EXPECT_EQ(language.EntryCodePage(range::LanguageFirst + 2), 1252);
    EXPECT_EQ(language.EntryCodePage(range::LanguageFirst + 3), 0);
    EXPECT_EQ(language.EntryCodePage(range::LanguageFirst - 1), 0);

    // Choosing the 1252 entry loads the "eng" file, whatever the entry's file is called.
    language.SetCodePage(language.EntryCodePage(range::LanguageFirst + 2));
    EXPECT_EQ(lang::Menu(cmd::FileNew), "&New");
}

TEST_F(LanguageFolder, NoFolderListsNothing) {
    fs::remove_all(dir_ / "language");
    CLanguage language(Dir());
    EXPECT_TRUE(language.ListEntries().empty());
    language.SetCodePage(437);
    EXPECT_TRUE(language.UseBuiltIn());
}

// The shipped English file translates every built-in text.
TEST(ShippedEnglish, CoversEveryBuiltinText) {
    CStringTable english;
    ASSERT_TRUE(CLanguage::ReadFile(CELLSCRIBE_SOURCE_DIR "/editor/resources/language/ceeng.ini",
                                    &english));
    for (const CStringTable::Entry& e : CStringTable::Builtin().Entries()) {
        const std::string* own = nullptr;
        for (const CStringTable::Entry& mine : english.Entries())
            if (mine.kind == e.kind && mine.id == e.id && mine.control == e.control)
                own = mine.text;
        EXPECT_TRUE(own) << "missing: kind " << int(e.kind) << " id " << e.id << " control "
                         << e.control << " (" << *e.text << ")";
        if (own && *e.text != "ab" && *e.text != "&Language" && *e.text != "█") {
            for (unsigned char c : *own)
                EXPECT_LT(c, 0x80) << "not English: " << *own;
        }
    }
}

} // namespace
