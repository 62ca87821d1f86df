#include <gtest/gtest.h>

#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "keys/BuiltinShortcuts.h"
#include "keys/KeyNames.h"
#include "keys/Keymap.h"

namespace {

TEST(Keymap, BuiltinTableHasItsFixedRecords) {
    const CKeymap map;
    ASSERT_EQ(map.Records().size(), 52u);
    struct Row {
        int index, category, command, icon, flags, key;
    } rows[] = {
        {0, 0, cmd::FileNew, 0, 9, 'N'},          {3, 0, cmd::FileSaveAs, -1, 0, 0},
        {4, 0, cmd::ExportClipboard, 18, 1, 123}, {15, 1, cmd::EditDelete, 6, 1, 46},
        {20, 1, cmd::PasteIgnoreAll, -1, 5, 45},  {21, 2, cmd::Preview, -1, 13, 'P'},
        {23, 2, cmd::PreviousFrame, -1, 17, 38},  {34, 3, cmd::ViewGrid, 17, 9, 'G'},
        {39, 6, cmd::About, 11, 1, 112},          {40, 7, cmd::ToolPen, -1, 0, 0},
        {51, 7, cmd::AttrBlink, -1, 9, 'B'},
    };
    for (const Row& r : rows) {
        const AcceleratorRecord& rec = map.Records()[r.index];
        EXPECT_EQ(rec.category, r.category) << r.index;
        EXPECT_EQ(rec.command, r.command) << r.index;
        EXPECT_EQ(rec.icon, r.icon) << r.index;
        EXPECT_EQ(rec.key.flags, r.flags) << r.index;
        EXPECT_EQ(rec.key.key, r.key) << r.index;
    }
    // Every shortcut record uses a stored flag set the table allows.
    for (const AcceleratorRecord& rec : map.Records()) {
        if (rec.key.key == 0) {
            EXPECT_EQ(rec.key.flags, 0) << rec.command;
        } else {
            EXPECT_TRUE(rec.key.flags == 1 || rec.key.flags == 5 || rec.key.flags == 9 ||
                        rec.key.flags == 13 || rec.key.flags == 17)
                << rec.command;
        }
    }
}

TEST(Keymap, FirstRecordOfAKeyWins) {
    const CKeymap map;
    EXPECT_EQ(map.CommandFor(Ctrl('P')), cmd::FilePrint);
    EXPECT_EQ(map.CommandFor(Alt(vk::Up)), cmd::PreviousFrame);
    EXPECT_EQ(map.CommandFor(Ctrl('Q')), 0);
    EXPECT_EQ(map.CommandFor(ShortcutKey{0, 0}), 0);
    EXPECT_TRUE(map.Shortcut(cmd::FileSaveAs).IsNone());
    EXPECT_EQ(map.Shortcut(cmd::Preview), CtrlShift('P'));
    EXPECT_EQ(map.CommandFor(CtrlShift('P')), cmd::Preview);
    EXPECT_EQ(map.ShortcutTexts().at(cmd::Preview), "Ctrl+Shift+P");
}

TEST(Keymap, AStoredTableKeepsThePreviewKeyItHolds) {
    // A table stored before the preview had a key of its own gave it Ctrl+P.
    std::vector<AcceleratorRecord> old = CKeymap().Records();
    old[21].key = Ctrl('P');
    CKeymap map;
    map.LoadStored(CKeymap::Encode(old));
    EXPECT_EQ(map.Shortcut(cmd::Preview), Ctrl('P'));
    EXPECT_EQ(map.CommandFor(Ctrl('P')), cmd::FilePrint) << "print still wins Ctrl+P";
    EXPECT_EQ(map.CommandFor(CtrlShift('P')), 0);
    // And a table stored now keeps the new key.
    CKeymap fresh;
    CKeymap reloaded;
    reloaded.LoadStored(fresh.Encode());
    EXPECT_EQ(reloaded.Shortcut(cmd::Preview), CtrlShift('P'));
}

TEST(Keymap, AssignChangesTheCommandAndTellsListeners) {
    CKeymap map;
    int told = 0;
    map.AddListener([&] { ++told; });
    map.Assign(cmd::FileNew, ShortcutKey{'N', 9 | 4});
    EXPECT_EQ(map.CommandFor(ShortcutKey{'N', 13}), cmd::FileNew);
    EXPECT_EQ(map.CommandFor(Ctrl('N')), 0) << "the old combination runs nothing";
    map.Clear(cmd::FileNew);
    EXPECT_TRUE(map.Shortcut(cmd::FileNew).IsNone());
    EXPECT_EQ(map.ShortcutTexts().at(cmd::FileNew), "");
    EXPECT_EQ(told, 2);
}

TEST(Keymap, AcceleratorsListRecordsWithKeysThenEveryPlugin) {
    CKeymap map;
    map.SetPluginKeys({ShortcutKey{0, 0}, Ctrl('K')});
    const auto entries = map.Accelerators();
    std::size_t withKeys = 0;
    for (const AcceleratorRecord& r : map.Records())
        withKeys += r.key.key != 0;
    ASSERT_EQ(entries.size(), withKeys + 2);
    EXPECT_EQ(entries.front().command, cmd::FileNew);
    EXPECT_EQ(entries[withKeys].command, range::PluginFirst);
    EXPECT_TRUE(entries[withKeys].key.IsNone()) << "a plug-in without a key still has an entry";
    EXPECT_EQ(entries[withKeys + 1].command, range::PluginFirst + 1);
    EXPECT_EQ(map.CommandFor(Ctrl('K')), range::PluginFirst + 1);
    EXPECT_EQ(map.ShortcutTexts().at(range::PluginFirst + 1), "Ctrl+K");
    EXPECT_EQ(map.ShortcutTexts().at(cmd::PasteIgnoreAll), "Shift+Insert");
}

TEST(Keymap, StoredTableIs832BytesAndRoundTrips) {
    CKeymap map;
    map.Assign(cmd::FileSaveAs, ShortcutKey{vk::F1 + 2, 1 | 4 | 16});
    const std::string bytes = map.Encode();
    ASSERT_EQ(bytes.size(), 832u);
    // Record 0: category 0, command 57600 (0xE100), icon 0, flags 9, key 'N'.
    EXPECT_EQ(bytes.substr(0, 16), std::string("\0\0\0\0\x00\xe1\0\0\0\0\0\0\x09\0N\0", 16));
    // Record 3's icon is -1.
    EXPECT_EQ(bytes.substr(3 * 16 + 8, 4), std::string("\xff\xff\xff\xff"));

    CKeymap other;
    other.LoadStored(bytes);
    ASSERT_EQ(other.Records().size(), 52u);
    for (std::size_t i = 0; i < 52; ++i) {
        const AcceleratorRecord& a = map.Records()[i];
        const AcceleratorRecord& b = other.Records()[i];
        EXPECT_EQ(a.category, b.category);
        EXPECT_EQ(a.command, b.command);
        EXPECT_EQ(a.icon, b.icon);
        EXPECT_EQ(a.key.flags, b.key.flags);
        EXPECT_EQ(a.key.key, b.key.key);
    }
    EXPECT_EQ(other.Encode(), bytes);
}

TEST(Keymap, StoredValueIsReadAtMostOverTheTable) {
    CKeymap changed;
    changed.Assign(cmd::FileNew, Ctrl('M'));
    changed.Assign(cmd::AttrBlink, Ctrl('J'));
    const std::string bytes = changed.Encode();

    // A short value changes only the records it covers.
    CKeymap shortRead;
    shortRead.LoadStored(bytes.substr(0, 16));
    EXPECT_EQ(shortRead.Shortcut(cmd::FileNew), Ctrl('M'));
    EXPECT_EQ(shortRead.Shortcut(cmd::AttrBlink), Ctrl('B'));

    // A longer one is cut at the table's size.
    CKeymap longRead;
    longRead.LoadStored(bytes + std::string(64, '\x7f'));
    EXPECT_EQ(longRead.Records().size(), 52u);
    EXPECT_EQ(longRead.Shortcut(cmd::AttrBlink), Ctrl('J'));
}

TEST(KeyNames, EveryRowOfTheNameRules) {
    struct Row {
        int flags, key;
        const char* name;
    } rows[] = {
        {9, 'N', "Ctrl+N"},
        {1, '0', "0"},
        {1, '9', "9"},
        {1, ':', ":"},
        {1, 'A', "A"},
        {1, 'Z', "Z"},
        {1, 112, "F1"},
        {1, 123, "F12"},
        {1, 96, "Num 0"},
        {1, 105, "Num 9"},
        {1, 20, "Caps Lock"},
        {1, 33, "Page Up"},
        {1, 34, "Page Down"},
        {1, 35, "End"},
        {1, 36, "Home"},
        {1, 37, "←"},
        {1, 38, "↑"},
        {1, 39, "→"},
        {1, 40, "↓"},
        {1, 45, "Insert"},
        {1, 46, "Delete"},
        {1, 106, "Multiple"},
        {1, 107, "Add"},
        {1, 108, "Separator"},
        {1, 109, "Subtract"},
        {1, 110, "Decimal"},
        {1, 111, "Divide"},
        {1, 144, "Number Lock"},
        {1, 145, "Scroll Lock"},
        {5, 45, "Shift+Insert"},
        {17, 36, "Alt+Home"},
        {1 | 4 | 8 | 16, 116, "Ctrl+Shift+Alt+F5"},
        {9, 124, "Ctrl+"}, // F13 has no name: only the prefix
        {1, 13, ""},
        {9, 0, ""}, // no key, no text
    };
    for (const Row& r : rows)
        EXPECT_EQ(key_names::KeyName(static_cast<std::uint8_t>(r.flags),
                                     static_cast<std::uint16_t>(r.key)),
                  r.name)
            << r.flags << "/" << r.key;
}

} // namespace
