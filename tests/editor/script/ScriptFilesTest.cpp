// The Script folder, the Script menu built from it, running its entries and
// the start-up script.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "../../common/ScratchFiles.h"
#include "ScriptTestHelpers.h"
#include "gbk/Gbk.h"
#include "script/ScriptFiles.h"

using scripttest::HostFixture;
using scripttest::RecordingMenu;

namespace {

struct KindCase {
    const char* name;
    int kind;
};

TEST(ScriptFiles, EngineKindFollowsTheLastExtension) {
    const KindCase cases[] = {
        {"a.vbs", 0},     {"B.VBS", 0}, {"x.Js", 1},     {"x.js", 1},
        {"notes.txt", 2}, {"noext", 2}, {"a.js.txt", 2}, {"a.txt.js", 1},
        {".x.vbs", 0},    {"a.", 2},    {"a.jsx", 2},    {"a.vb", 2},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(script::EngineKindOf(c.name), c.kind) << c.name;
}

TEST(ScriptFiles, MenuTextNumbersFromOneWithTwoSpaces) {
    EXPECT_EQ(script::ScriptMenuText(0, "a.js"), "&1  a.js");
    EXPECT_EQ(script::ScriptMenuText(11, "时钟.js"), "&12  时钟.js");
}

class ScriptMenu : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(::mkdir((dir / "Script").c_str(), 0755), 0); }
    void Put(const std::string& name, const std::string& bytes) {
        WriteBytes(dir / ("Script/" + name), bytes);
    }
    TempDir dir{"script-menu"};
};

TEST_F(ScriptMenu, ListsOnlyVisibleScriptFilesSortedWithoutRegardToCase) {
    Put("b.VBS", "");
    Put("a.js", "");
    Put("notes.txt", "");
    Put(".x.vbs", "");
    ASSERT_EQ(::mkdir((dir / "Script/folder.js").c_str(), 0755), 0);
    HostFixture f(dir.path());
    RecordingMenu menu;
    menu.items.push_back({29100, "stale entry"});
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(menu.items.size(), 4u);
    EXPECT_EQ(menu.items[0].command, 30011);
    EXPECT_EQ(menu.items[1].command, 0); // separator
    EXPECT_EQ(menu.items[2].command, 29100);
    EXPECT_EQ(menu.items[2].text, "&1  a.js");
    EXPECT_EQ(menu.items[3].command, 29101);
    EXPECT_EQ(menu.items[3].text, "&2  b.VBS");
    EXPECT_EQ(f.host->ScriptFileList(), (std::vector<std::string>{"a.js", "b.VBS"}));
}

TEST_F(ScriptMenu, WithoutScriptFilesOnlyTheRunItemIsLeft) {
    Put("readme.txt", "");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    EXPECT_EQ(menu.items.size(), 1u);
}

TEST(ScriptMenuNoFolder, ShowsTheRunItemAndStopOnlyWhileAScriptRuns) {
    TempDir dir("script-nofolder");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    EXPECT_EQ(menu.items.size(), 1u);
    ASSERT_TRUE(f.Js("var idle = true;"));
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(menu.items.size(), 2u);
    EXPECT_EQ(menu.items[1].command, 30013);
    EXPECT_EQ(menu.items[1].text, "停止运行");
    f.host->StopScript();
    f.host->FillScriptMenu(menu);
    EXPECT_EQ(menu.items.size(), 1u);
}

TEST_F(ScriptMenu, AFolderOfAnotherCaseIsFound) {
    ASSERT_EQ(::rmdir((dir / "Script").c_str()), 0);
    ASSERT_EQ(::mkdir((dir / "script").c_str(), 0755), 0);
    WriteBytes(dir / "script/go.js", "Window.MessageBox('go', '', 0);");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(menu.items.size(), 3u);
    f.host->RunMenuScript(29100);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "go");
}

TEST_F(ScriptMenu, MoreFilesThanTheRangeHoldsAreLeftOut) {
    for (int i = 0; i < 52; ++i)
        Put("s" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".js", "");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(menu.items.size(), 2u + 50u);
    EXPECT_EQ(menu.items.back().command, 29149);
    EXPECT_EQ(menu.items.back().text, "&50  s49.js");
}

TEST_F(ScriptMenu, AnEntryRunsTheFileWithTheKindOfItsExtension) {
    Put("a.js", "Window.MessageBox('from a', '', 0);");
    Put("b.VBS", "MsgBox \"b\"");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    f.host->RunMenuScript(29100);
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "from a");
    f.host->RunMenuScript(29101);
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"加载脚本引擎失败"});
    f.host->RunMenuScript(29102); // past the list: nothing
    EXPECT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.errors.size(), 1u);
}

TEST_F(ScriptMenu, AnUnreadableEntryIsReportedAndAnEmptyScriptRuns) {
    Put("gone.js", "Window.SetTimeout(10);");
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(std::remove((dir / "Script/gone.js").c_str()), 0);
    f.host->RunMenuScript(29100);
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"无法读取脚本文件"});
    EXPECT_TRUE(f.host->IsRunning()); // a fresh, empty engine
    EXPECT_EQ(f.timers.Count(), 0u);
}

// One script, saved in the system code page and as marked UTF-16.
const char* const kUtf8Script = "var s = '中文'; Window.MessageBox(s + Window.CaretX, '', 0);";

std::string Utf16LeWithMark(const std::string& utf8) {
    const std::u16string wide = gbk::ToUtf16(gbk::FromUtf8(utf8));
    std::string bytes = "\xFF\xFE";
    for (char16_t c : wide) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

TEST_F(ScriptMenu, AUtf16FileRunsLikeTheSameScriptInTheSystemCodePage) {
    Put("gbk.js", gbk::FromUtf8(kUtf8Script));
    Put("wide.js", Utf16LeWithMark(kUtf8Script));
    HostFixture f(dir.path());
    RecordingMenu menu;
    f.host->FillScriptMenu(menu);
    ASSERT_EQ(f.host->ScriptFileList(), (std::vector<std::string>{"gbk.js", "wide.js"}));
    f.host->RunMenuScript(29100);
    f.host->RunMenuScript(29101);
    ASSERT_EQ(f.ui.boxes.size(), 2u);
    EXPECT_EQ(f.ui.boxes[0].text, "中文1");
    EXPECT_EQ(f.ui.boxes[1].text, f.ui.boxes[0].text);
    EXPECT_TRUE(f.ui.reports.empty());
}

TEST(AutoRun, TheVBScriptOneWinsWhenBothExist) {
    TempDir dir("autorun-both");
    WriteBytes(dir / "AutoRun.vbs", "MsgBox \"vbs\"");
    WriteBytes(dir / "AutoRun.js", "Window.MessageBox('js', '', 0);");
    std::vector<int> kinds;
    HostFixture f(dir.path(), std::chrono::milliseconds(10000), scripttest::JScriptOnly(&kinds));
    f.host->RunAutoRunScript();
    EXPECT_EQ(kinds, std::vector<int>{script::kVBScript});
    EXPECT_TRUE(f.ui.boxes.empty());
    // Without a VBScript engine the start says it could not load one.
    EXPECT_EQ(f.ui.errors, std::vector<std::string>{"加载脚本引擎失败"});
}

TEST(AutoRun, TheJScriptOneRunsAlone) {
    TempDir dir("autorun-js");
    WriteBytes(dir / "AutoRun.js", "Window.MessageBox('js', '', 0);");
    HostFixture f(dir.path());
    f.host->RunAutoRunScript();
    ASSERT_EQ(f.ui.boxes.size(), 1u);
    EXPECT_EQ(f.ui.boxes[0].text, "js");
}

TEST(AutoRun, NothingHappensWithoutAStartUpScript) {
    TempDir dir("autorun-none");
    HostFixture f(dir.path());
    f.host->RunAutoRunScript();
    EXPECT_FALSE(f.host->IsRunning());
    EXPECT_TRUE(f.ui.errors.empty());
}

} // namespace
