#include <gtest/gtest.h>

#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/MenuLayout.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"

namespace {

TEST(StringTable, MissingEntriesFallBackToTheBuiltinTexts) {
    CStringTable table;
    table.SetMenu(cmd::FileNew, "New");
    EXPECT_EQ(table.Menu(cmd::FileNew), "New");
    EXPECT_EQ(table.Menu(cmd::FileOpen), "打开(&O)...");
    EXPECT_EQ(table.String(str::StatusReady), "就绪");
    EXPECT_EQ(table.String(99999), "");
    table.SetMenu(cmd::FileNew, "");
    EXPECT_EQ(table.Menu(cmd::FileNew), "新建(&N)") << "an empty text counts as missing";
}

TEST(StringTable, SectionsDoNotShareIds) {
    CStringTable table;
    table.SetString(cmd::FileNew, "prompt");
    table.SetPopup(cmd::FileNew, "File");
    table.SetDialog(dlg::About, CStringTable::kTitle, "About");
    table.SetDialog(dlg::InsertFrames, CStringTable::kTitle, "Insert");
    EXPECT_EQ(table.Menu(cmd::FileNew), "新建(&N)");
    EXPECT_EQ(table.String(cmd::FileNew), "prompt");
    EXPECT_EQ(table.Popup(cmd::FileNew), "File");
    EXPECT_EQ(table.Dialog(dlg::About, CStringTable::kTitle), "About");
    EXPECT_EQ(table.Dialog(dlg::InsertFrames, CStringTable::kTitle), "Insert");
    EXPECT_EQ(table.Dialog(dlg::About, dlg::AboutText), "GBK ANSI 彩色字符画与动画编辑器");
}

TEST(StringTable, SwitchingTheCurrentTableTellsListeners) {
    int told = 0;
    const int handle = lang::AddListener([&] { ++told; });
    CStringTable english;
    english.SetMenu(cmd::FileSave, "&Save");
    lang::SetCurrent(english);
    EXPECT_EQ(lang::Menu(cmd::FileSave), "&Save");
    lang::ResetCurrent();
    EXPECT_EQ(lang::Menu(cmd::FileSave), "保存(&S)");
    lang::RemoveListener(handle);
    lang::ResetCurrent();
    EXPECT_EQ(told, 2);
}

TEST(StringTable, PlainTextDropsMnemonicsAndEllipsis) {
    struct Row {
        const char* menu;
        const char* plain;
    } rows[] = {
        {"打开(&O)...", "打开"},
        {"拷贝为&HTML", "拷贝为HTML"},
        {"关于 Cellscribe(&A)...", "关于 Cellscribe"},
        {"&Language", "Language"},
        {"无缝查看", "无缝查看"},
        {"  (&X)", ""},
        {"A && B", "A  B"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(lang::PlainText(r.menu), r.plain) << r.menu;
}

TEST(StringTable, FormatFillsEachPlaceholderOnce) {
    EXPECT_EQ(lang::Format("将改动保存到 %s？", {"a.ans"}), "将改动保存到 a.ans？");
    EXPECT_EQ(lang::Format("%s-%s", {"x"}), "x-");
    EXPECT_EQ(lang::Format("%s", {"%s"}), "%s") << "an argument is not read again";
}

TEST(StringTable, EveryMenuEntryHasABuiltinText) {
    const CStringTable& builtin = CStringTable::Builtin();
    for (int id : menu_layout::CommandIds())
        EXPECT_FALSE(builtin.Menu(id).empty()) << id;
    for (const CommandInfo& info : builtin_commands::All())
        EXPECT_FALSE(builtin.Menu(info.stringId).empty()) << info.id;
    std::function<void(const std::vector<MenuItem>&)> popups = [&](const auto& items) {
        for (const MenuItem& item : items) {
            if (item.kind != MenuItem::Kind::Submenu) continue;
            EXPECT_FALSE(builtin.Popup(item.id).empty()) << "popup starting with " << item.id;
            popups(item.children);
        }
    };
    popups(menu_layout::MenuBar());
}

} // namespace
