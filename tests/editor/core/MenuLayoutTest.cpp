#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/MenuLayout.h"
#include "command/RangeIds.h"
#include "command/ToolbarLayout.h"

namespace {

int CountIn(const std::vector<MenuItem>& items, int id) {
    int n = 0;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command && item.id == id) ++n;
        n += CountIn(item.children, id);
    }
    return n;
}

TEST(MenuLayout, MenuBarHasTheSevenMenusInOrder) {
    const auto& bar = menu_layout::MenuBar();
    std::vector<int> firsts;
    for (const MenuItem& menu : bar) {
        EXPECT_EQ(menu.kind, MenuItem::Kind::Submenu);
        firsts.push_back(menu.id);
    }
    const std::vector<int> expected = {cmd::FileNew,     cmd::EditUndo,      cmd::InsertFrames,
                                       cmd::ViewToolBar, cmd::VerticalInput, cmd::Options,
                                       cmd::About};
    EXPECT_EQ(firsts, expected);
}

TEST(MenuLayout, EveryMenuCommandIsDescribedAndShownOnce) {
    const auto& all = builtin_commands::All();
    for (int id : menu_layout::CommandIds()) {
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [id](const CommandInfo& c) {
            return c.id == id;
        })) << id;
        EXPECT_LE(CountIn(menu_layout::MenuBar(), id), 1) << id;
    }
}

TEST(MenuLayout, RuntimeRangesHaveTheirSlots) {
    std::vector<std::pair<int, int>> ranges;
    std::function<void(const std::vector<MenuItem>&)> walk = [&](const auto& items) {
        for (const MenuItem& item : items) {
            if (item.kind == MenuItem::Kind::Range) ranges.emplace_back(item.id, item.last);
            walk(item.children);
        }
    };
    walk(menu_layout::MenuBar());
    const std::vector<std::pair<int, int>> expected = {{range::LanguageFirst, range::LanguageLast},
                                                       {range::ScriptFirst, range::ScriptLast},
                                                       {range::PluginFirst, range::PluginLast}};
    EXPECT_EQ(ranges, expected);
}

TEST(MenuLayout, BarsMenuEndsWithCustomiseOnlyForTheMainToolbar) {
    const auto plain = menu_layout::BarsMenu(false);
    const auto main = menu_layout::BarsMenu(true);
    EXPECT_EQ(CountIn(plain, cmd::CustomizeToolbar), 0);
    ASSERT_FALSE(main.empty());
    EXPECT_EQ(main.back().id, cmd::CustomizeToolbar);
    EXPECT_EQ(main.size(), plain.size() + 2);
}

} // namespace

namespace {

TEST(ToolbarLayout, EveryButtonIsADescribedCommandWithAnImage) {
    const auto& all = builtin_commands::All();
    const auto& buttons = toolbar_layout::MainButtons();
    ASSERT_GE(buttons.size(), std::size_t(toolbar_layout::kInitiallyShown));
    for (int id : buttons) {
        if (id == 0) continue;
        auto it =
            std::find_if(all.begin(), all.end(), [id](const CommandInfo& c) { return c.id == id; });
        ASSERT_NE(it, all.end()) << id;
        EXPECT_GE(it->icon, 0) << id;
        EXPECT_EQ(std::count(buttons.begin(), buttons.end(), id), 1) << id;
    }
}

} // namespace
