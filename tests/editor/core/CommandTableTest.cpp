// The command table and what is read from it: the keymap's stored records
// byte for byte, the command descriptions, the tool modes, the toolbox's
// buttons and images, and the tools' cursors. The fixtures in tests/data were
// written from the hand-kept tables this one replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolTestFixture.h"
#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "command/CommandTable.h"
#include "keys/BuiltinShortcuts.h"
#include "keys/Keymap.h"
#include "tools/ToolCommands.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const std::string kData = CELLSCRIBE_SOURCE_DIR "/tests/data/";

TEST(CommandTable, DefaultKeymapStoresTheSameBytesAsBefore) {
    const std::string fixture = ReadFile(kData + "default-shortcuts.bin");
    ASSERT_EQ(fixture.size(), 832u);
    const std::string stored = CKeymap().Encode();
    ASSERT_EQ(stored.size(), fixture.size());
    for (std::size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(static_cast<unsigned char>(stored[i]), static_cast<unsigned char>(fixture[i]))
            << "record " << i / AcceleratorRecord::kStoredSize << ", byte "
            << i % AcceleratorRecord::kStoredSize;
    EXPECT_EQ(builtin_shortcuts::Table().size(), std::size_t(builtin_shortcuts::kCount));
}

TEST(CommandTable, StoredFormReadBackGivesTheBuiltinRecords) {
    std::vector<AcceleratorRecord> records(builtin_shortcuts::kCount);
    CKeymap::DecodeOver(ReadFile(kData + "default-shortcuts.bin"), &records);
    const std::vector<AcceleratorRecord>& builtin = builtin_shortcuts::Table();
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].category, builtin[i].category) << i;
        EXPECT_EQ(records[i].command, builtin[i].command) << i;
        EXPECT_EQ(records[i].icon, builtin[i].icon) << i;
        EXPECT_EQ(records[i].key.flags, builtin[i].key.flags) << i;
        EXPECT_EQ(records[i].key.key, builtin[i].key.key) << i;
    }
}

struct DescribedCommand {
    int id, stringId, icon, key, flags;
};

std::vector<DescribedCommand> ReadCommandFixture() {
    std::ifstream in(kData + "builtin-commands.txt");
    std::vector<DescribedCommand> commands;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        DescribedCommand c{};
        fields >> c.id >> c.stringId >> c.icon >> c.key >> c.flags;
        commands.push_back(c);
    }
    return commands;
}

TEST(CommandTable, DescribesTheSameCommandsAsBefore) {
    const std::vector<DescribedCommand> fixture = ReadCommandFixture();
    ASSERT_EQ(fixture.size(), 92u);
    CCommandRegistry registry;
    builtin_commands::DescribeAll(registry);
    ASSERT_EQ(registry.Ids().size(), fixture.size());
    const CKeymap keymap;
    for (const DescribedCommand& c : fixture) {
        const CommandInfo* info = registry.Info(c.id);
        ASSERT_NE(info, nullptr) << c.id;
        EXPECT_EQ(info->stringId, c.stringId) << c.id;
        EXPECT_EQ(info->icon, c.icon) << c.id;
        // A command with a stored record has the record's key as its
        // default; before, reverse, underline and blink left theirs out of
        // the description, which only unrecorded commands are read for.
        const bool recorded =
            std::any_of(keymap.Records().begin(), keymap.Records().end(),
                        [&](const AcceleratorRecord& r) { return r.command == c.id; });
        if (recorded) {
            EXPECT_EQ(info->shortcut, keymap.Shortcut(c.id)) << c.id;
        } else {
            EXPECT_EQ(info->shortcut.key, c.key) << c.id;
            if (c.key) EXPECT_EQ(info->shortcut.flags, c.flags) << c.id;
        }
    }
}

TEST(CommandTable, RowsAreOneACommandWithTheirStoredCategories) {
    std::set<int> ids;
    int records = 0;
    for (const CommandRow& row : command_table::Rows()) {
        EXPECT_TRUE(ids.insert(row.id).second) << "twice: " << row.id;
        EXPECT_EQ(command_table::Find(row.id), &row);
        if (row.keyCategory != key_category::None) {
            ++records;
            EXPECT_GE(row.keyCategory, key_category::File) << row.id;
            EXPECT_LE(row.keyCategory, key_category::Drawing) << row.id;
        }
        if (row.image == ToolImage::Picture) EXPECT_NE(row.picture, nullptr) << row.id;
    }
    EXPECT_EQ(records, builtin_shortcuts::kCount);
    EXPECT_EQ(command_table::Find(12345), nullptr);
    // Options shows a toolbar image, but its stored record keeps no menu icon.
    EXPECT_EQ(command_table::Find(cmd::Options)->icon, 12);
    EXPECT_EQ(command_table::Find(cmd::Options)->recordIcon, -1);
}

TEST(CommandTable, ToolboxButtonsModesAndImagesAreTheOnesBefore) {
    using namespace cmd;
    const std::vector<int> toolbox = {ToolPointer,
                                      ToolPen,
                                      ToolEraser,
                                      ToolFill,
                                      ToolEyedropper,
                                      ToolFormatBrush,
                                      ToolHighlight,
                                      ToolDarken,
                                      ToolFlipH,
                                      ToolFlipV,
                                      ToolHalfBlock,
                                      ToolLine,
                                      ToolRectangle,
                                      ToolFilledRectangle,
                                      ToolMirrorHorizontal,
                                      ToolMirrorVertical};
    EXPECT_EQ(command_table::ToolboxButtons(), toolbox);
    const std::vector<int> modes = {
        ToolPointer,     ToolPen,       ToolEraser, ToolFill,      ToolEyedropper,
        ToolFormatBrush, ToolHalfBlock, ToolLine,   ToolRectangle, ToolFilledRectangle};
    EXPECT_EQ(command_table::ToolModes(), modes);
    // The toolbox's, the attribute toolbar's and the font buttons' images,
    // and the character box's letter.
    std::set<int> drawn(toolbox.begin(), toolbox.end());
    drawn.insert({AttrReverse, AttrUnderline, AttrBlink, FontButton, FontSong, FontHei, FontKai,
                  ViewCharBox});
    const std::vector<int> images = command_table::DrawnImages();
    EXPECT_EQ(std::set<int>(images.begin(), images.end()), drawn);
}

TEST(CommandTable, ToolModesAreARadioGroupOnTheSession) {
    tooltest::ToolFixture f(8, 4);
    CCommandRegistry registry;
    builtin_commands::DescribeAll(registry);
    RegisterToolCommands(registry, *f.session);
    for (int id : command_table::ToolModes()) {
        ASSERT_TRUE(registry.Execute(id)) << id;
        EXPECT_EQ(f.session->CurrentTool(), id);
        for (int other : command_table::ToolModes()) {
            const CommandState state = registry.State(other);
            EXPECT_TRUE(state.radio) << other;
            EXPECT_EQ(state.checked, other == id) << id << " " << other;
        }
    }
}

TEST(CommandTable, ChoosingAToolSetsPixelModeAsItsRowSays) {
    // From pixel mode and from character mode: on, off, or as it was.
    struct Case {
        int tool;
        bool afterPixels, afterCharacters;
    } cases[] = {
        {cmd::ToolPointer, false, false},   {cmd::ToolPen, false, false},
        {cmd::ToolEraser, false, false},    {cmd::ToolFormatBrush, false, false},
        {cmd::ToolHalfBlock, true, true},   {cmd::ToolFill, true, false},
        {cmd::ToolEyedropper, true, false}, {cmd::ToolLine, true, false},
        {cmd::ToolRectangle, true, false},  {cmd::ToolFilledRectangle, true, false},
    };
    for (const Case& c : cases) {
        tooltest::ToolFixture f(8, 4);
        f.session->SelectTool(cmd::ToolHalfBlock);
        ASSERT_TRUE(f.session->PixelMode());
        f.session->SelectTool(c.tool);
        EXPECT_EQ(f.session->PixelMode(), c.afterPixels) << c.tool;
        f.session->SelectTool(cmd::ToolPen);
        ASSERT_FALSE(f.session->PixelMode());
        f.session->SelectTool(c.tool);
        EXPECT_EQ(f.session->PixelMode(), c.afterCharacters) << c.tool;
    }
}

TEST(CommandTable, ToolsShowTheCursorTheirRowNames) {
    struct Case {
        int tool;
        ToolCursor cursor;
    } cases[] = {
        {cmd::ToolPointer, ToolCursor::Arrow},
        {cmd::ToolPen, ToolCursor::Pen},
        {cmd::ToolEraser, ToolCursor::Eraser},
        {cmd::ToolFill, ToolCursor::Fill},
        {cmd::ToolEyedropper, ToolCursor::Eyedropper},
        {cmd::ToolFormatBrush, ToolCursor::FormatBrush},
        {cmd::ToolHalfBlock, ToolCursor::Cross},
        {cmd::ToolLine, ToolCursor::Cross},
        {cmd::ToolRectangle, ToolCursor::Cross},
        {cmd::ToolFilledRectangle, ToolCursor::Cross},
    };
    for (const Case& c : cases) {
        tooltest::ToolFixture f(8, 4);
        f.session->SelectTool(c.tool);
        EXPECT_EQ(f.session->CurrentCursor(), c.cursor) << c.tool;
        // A stroke's results show the same cursor, never the placeholder.
        if (c.tool == cmd::ToolPointer) continue;
        const ToolResult press = f.session->PointerPress(1, 1, 0);
        const ToolResult drag = f.session->PointerDrag(2, 1, 0);
        const ToolResult release = f.session->PointerRelease(2, 1, 0);
        EXPECT_EQ(press.cursor, c.cursor) << c.tool;
        EXPECT_EQ(drag.cursor, c.cursor) << c.tool;
        EXPECT_EQ(release.cursor, c.cursor) << c.tool;
    }
    EXPECT_EQ(command_table::OwnCursor(12345), ToolCursor::Arrow);
}

} // namespace
