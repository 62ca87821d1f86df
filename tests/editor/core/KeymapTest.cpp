#include <gtest/gtest.h>

#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "keys/KeyNames.h"
#include "keys/Keymap.h"

namespace {

CKeymap BuiltinMap() {
    CCommandRegistry registry;
    builtin_commands::DescribeAll(registry);
    return CKeymap::Defaults(registry);
}

TEST(Keymap, DefaultsComeFromTheCommandDescriptions) {
    const CKeymap map = BuiltinMap();
    EXPECT_EQ(map.Shortcut(cmd::FileNew), Ctrl('N'));
    EXPECT_EQ(map.Shortcut(cmd::EditDelete), Plain(vk::Delete));
    EXPECT_EQ(map.Shortcut(cmd::PreviousFrame), Alt(vk::Up));
    EXPECT_TRUE(map.Shortcut(cmd::FileSaveAs).IsNone());
    EXPECT_EQ(map.CommandFor(Ctrl('C')), cmd::EditCopy);
    EXPECT_EQ(map.CommandFor(Ctrl('Q')), 0);
    EXPECT_EQ(map.CommandFor(ShortcutKey{}), 0);
}

TEST(Keymap, NoKeyRunsTwoCommands) {
    const CKeymap map = BuiltinMap();
    const auto& records = map.Records();
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = i + 1; j < records.size(); ++j)
            EXPECT_NE(records[i].key, records[j].key)
                << records[i].command << " and " << records[j].command;
}

TEST(Keymap, AssigningATakenKeyTakesItFromItsOwner) {
    CKeymap map = BuiltinMap();
    int told = 0;
    map.AddListener([&] { ++told; });
    EXPECT_EQ(map.Assign(cmd::FileSaveAs, Ctrl('S')), cmd::FileSave);
    EXPECT_EQ(map.CommandFor(Ctrl('S')), cmd::FileSaveAs);
    EXPECT_TRUE(map.Shortcut(cmd::FileSave).IsNone());
    EXPECT_EQ(map.Assign(cmd::FileNew, Ctrl('M')), 0);
    EXPECT_EQ(map.CommandFor(Ctrl('N')), 0) << "the command's old key is free again";
    map.Clear(cmd::FileNew);
    EXPECT_TRUE(map.Shortcut(cmd::FileNew).IsNone());
    EXPECT_EQ(told, 3);
}

TEST(Keymap, StoredFormRoundTripsAndRejectsPartRecords) {
    const CKeymap map = BuiltinMap();
    const std::string bytes = map.Encode();
    EXPECT_EQ(bytes.size(), map.Records().size() * 6);
    std::vector<AcceleratorRecord> back;
    ASSERT_TRUE(CKeymap::Decode(bytes, &back));
    ASSERT_EQ(back.size(), map.Records().size());
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].command, map.Records()[i].command);
        EXPECT_EQ(back[i].key, map.Records()[i].key);
        EXPECT_EQ(back[i].key.flags, map.Records()[i].key.flags);
    }
    // Ctrl+N for 57600 (0xE100): flags 0x09, key 0x4E.
    CKeymap one;
    one.ReplaceAll({{Ctrl('N'), cmd::FileNew}});
    EXPECT_EQ(one.Encode(), std::string("\x09\x00\x4e\x00\x00\xe1", 6));
    EXPECT_FALSE(CKeymap::Decode(bytes.substr(1), &back));
}

TEST(KeyNames, NamesReadBack) {
    struct Row {
        ShortcutKey key;
        const char* name;
    } rows[] = {
        {Ctrl('N'), "Ctrl+N"},
        {Plain(vk::F1 + 11), "F12"},
        {Plain(vk::Delete), "Del"},
        {Shift(vk::Insert), "Shift+Ins"},
        {Alt(vk::Home), "Alt+Home"},
        {ShortcutKey{vk::F1 + 4, key_flag::Virtual | key_flag::Control | key_flag::Shift},
         "Ctrl+Shift+F5"},
        {Plain(vk::Numpad0 + 7), "Num7"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(key_names::Name(r.key), r.name);
        ShortcutKey parsed;
        ASSERT_TRUE(key_names::Parse(r.name, &parsed)) << r.name;
        EXPECT_EQ(parsed, r.key) << r.name;
    }
    ShortcutKey unused;
    EXPECT_FALSE(key_names::Parse("Ctrl+", &unused));
    EXPECT_FALSE(key_names::Parse("Hyper+X", &unused));
    EXPECT_EQ(key_names::Name(ShortcutKey{}), "");
}

} // namespace
