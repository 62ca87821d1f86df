#include <gtest/gtest.h>

#include <vector>

#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "command/RangeIds.h"

namespace {

TEST(CommandRegistry, ExecuteRunsOnlyEnabledCommandsWithHandlers) {
    CCommandRegistry registry;
    int runs = 0;
    bool enabled = true;
    registry.Register(
        1, [&] { ++runs; },
        [&] {
            return CommandState{enabled, false, false, false};
        });
    EXPECT_TRUE(registry.Execute(1));
    enabled = false;
    EXPECT_FALSE(registry.Execute(1));
    EXPECT_FALSE(registry.Execute(2)) << "no handler";
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(registry.State(2).enabled);
    EXPECT_TRUE(registry.Has(1));
    EXPECT_FALSE(registry.Has(2));
}

TEST(CommandRegistry, LaterRegistrationReplaces) {
    CCommandRegistry registry;
    int which = 0;
    registry.Register(5, [&] { which = 1; });
    registry.Register(5, [&] { which = 2; });
    registry.Execute(5);
    EXPECT_EQ(which, 2);
}

TEST(CommandRegistry, RangeServesOnlyDescribedCommands) {
    CCommandRegistry registry;
    std::vector<int> ran;
    ASSERT_TRUE(registry.RegisterRange(
        100, 109, [&](int id) { ran.push_back(id); },
        [](int id) {
            return CommandState{true, true, id == 103, true};
        }));
    EXPECT_FALSE(registry.Execute(103)) << "not described yet";
    CommandInfo info;
    info.id = 103;
    info.text = "script.js";
    registry.Describe(info);
    EXPECT_TRUE(registry.Has(103));
    EXPECT_TRUE(registry.Execute(103));
    EXPECT_EQ(ran, std::vector<int>{103});
    const CommandState state = registry.State(103);
    EXPECT_TRUE(state.checked);
    EXPECT_TRUE(state.radio);
    EXPECT_EQ(registry.IdsIn(100, 109), std::vector<int>{103});
    registry.ForgetIn(100, 109);
    EXPECT_TRUE(registry.IdsIn(100, 109).empty());
    EXPECT_FALSE(registry.Execute(103));
}

TEST(CommandRegistry, RangesMayNotOverlap) {
    CCommandRegistry registry;
    EXPECT_TRUE(registry.RegisterRange(10, 19, [](int) {}));
    EXPECT_FALSE(registry.RegisterRange(19, 25, [](int) {}));
    EXPECT_FALSE(registry.RegisterRange(5, 10, [](int) {}));
    EXPECT_FALSE(registry.RegisterRange(30, 29, [](int) {})) << "empty";
    EXPECT_TRUE(registry.RegisterRange(20, 25, [](int) {}));
    EXPECT_TRUE(registry.InRange(22));
    EXPECT_FALSE(registry.InRange(26));
}

TEST(CommandRegistry, ListenersHearDescriptions) {
    CCommandRegistry registry;
    int told = 0;
    registry.AddListener([&] { ++told; });
    CommandInfo info;
    info.id = 7;
    registry.Describe(info);
    registry.RegisterRange(1000, 1001, [](int) {});
    registry.ForgetIn(0, 10);
    EXPECT_EQ(told, 3);
}

TEST(CommandRegistry, ARemovedListenerHearsNothingMore) {
    CCommandRegistry registry;
    int first = 0, second = 0;
    const int handle = registry.AddListener([&] { ++first; });
    registry.AddListener([&] { ++second; });
    CommandInfo info;
    info.id = 7;
    registry.Describe(info);
    registry.RemoveListener(handle);
    registry.ForgetIn(0, 10);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(CommandRegistry, BuiltinCommandsAreDescribedOnceWithTheirTextIds) {
    CCommandRegistry registry;
    builtin_commands::DescribeAll(registry);
    EXPECT_EQ(registry.Ids().size(), builtin_commands::All().size()) << "no id twice";
    const CommandInfo* save = registry.Info(cmd::FileSave);
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->stringId, cmd::FileSave);
    EXPECT_EQ(save->icon, 2);
    EXPECT_EQ(save->shortcut, Ctrl('S'));
    // No fixed command sits inside a runtime range.
    for (int id : registry.Ids()) {
        EXPECT_FALSE(id >= range::RecentCharFirst && id <= range::RecentCharLast) << id;
        EXPECT_FALSE(id >= range::CharSetFirst && id <= range::LanguageLast) << id;
    }
}

} // namespace
