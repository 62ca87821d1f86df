// The editor's fixed commands, one row each: id, text, toolbar image, default
// shortcut, its place in the stored shortcut records, and for the toolbox's
// commands their image, cursor, radio group and pixel mode. The command
// descriptions, the keymap's built-in records, the tool modes, the toolbox
// buttons, their images and the tools' cursors are all read from here: a new
// command is its id, one row and its strings; a new tool adds its class
// (tools/DrawingTools.cpp).
#pragma once

#include <vector>

#include "command/ShortcutKey.h"
#include "command/ToolCursor.h"

// The categories of the stored shortcut records (the names are string 1043).
namespace key_category {
constexpr int None = -1; // the command has no stored record
constexpr int File = 0, Edit = 1, Animation = 2, View = 3, Format = 4, Tools = 5, Help = 6,
              Drawing = 7;
} // namespace key_category

// The drawn images of the toolbox's and the attribute toolbar's buttons;
// Picture draws the row's own `picture`.
enum class ToolImage {
    None,
    Arrow,
    Pen,
    Eraser,
    Fill,
    Eyedropper,
    FormatBrush,
    Highlight,
    Darken,
    FlipH,
    FlipV,
    HalfBlock,
    Line,
    Box,
    FilledBox,
    MirrorH,
    MirrorV,
    Reverse,
    Underline,
    Blink,
    FontButton,
    FontSong,
    FontHei,
    FontKai,
    CharBox,
    Picture,
};

// The tool modes are one radio group: choosing one makes it the session's tool.
enum class RadioGroup { None, Tool };

// What choosing a tool does to half-block pixel mode.
enum class PixelMode { Keep, On, Off };

struct CommandRow {
    int id = 0;
    int stringId = 0;     // the text's id in the string table
    int icon = -1;        // image of the main toolbar's image list, -1 none
    ShortcutKey shortcut; // the default key
    // The stored shortcut record: its category (key_category::None for no
    // record) and the menu icon it keeps.
    int keyCategory = key_category::None;
    int recordIcon = -1;
    ToolImage image = ToolImage::None;
    // For ToolImage::Picture: 18 rows of 18 characters, one per pixel:
    // '.' clear, 'k' black, 'w' white, 'r' red, 'g' green, 'b' blue, 'y' yellow, 'd' grey.
    const char* picture = nullptr;
    ToolCursor cursor = ToolCursor::Arrow; // what the tool's Own cursor is
    bool inToolbox = false;                // a button of the toolbox, in row order
    RadioGroup radio = RadioGroup::None;
    PixelMode pixelMode = PixelMode::Keep;
};

namespace command_table {
// Every fixed command, in the order of the stored shortcut records (rows
// without a record sit where they read best).
const std::vector<CommandRow>& Rows();
// Null for an id without a row.
const CommandRow* Find(int id);
// The toolbox's tool buttons, in order.
std::vector<int> ToolboxButtons();
// The commands that choose the session's tool (radio group Tool).
std::vector<int> ToolModes();
// The commands that have a drawn image.
std::vector<int> DrawnImages();
// The cursor a tool's Own stands for; the arrow for an id without a row.
ToolCursor OwnCursor(int toolId);
} // namespace command_table
