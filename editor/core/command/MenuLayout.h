// The menus as data: the menu bar, the canvas context menus and the bars'
// context menu, each item a command id, a separator, a submenu (with its
// title keyed by its first command) or a slot where a runtime range's commands appear. The
// frame builds its QMenus from these and from the command registry only.
#pragma once

#include <string>
#include <vector>

struct MenuItem {
    enum class Kind {
        Command,
        Separator,
        Submenu,
        Range,       // the commands described in [id, last], ascending
        RecentFiles, // the recent file list (its anchor is command `id`)
    };
    Kind kind = Kind::Command;
    // A command's id; for a submenu the id of its first command, which keys
    // its title in the string table; the first id of a range.
    int id = 0;
    int last = 0;           // last id of a range
    std::string objectName; // for menus the frame and tests look up; may be empty
    std::vector<MenuItem> children;
};

namespace menu_layout {
MenuItem Command(int id);
MenuItem Separator();
// A range's commands follow a separator of their own once there are any.
MenuItem Submenu(std::vector<MenuItem> children, std::string objectName = {});
MenuItem Range(int first, int last);
int FirstCommand(const std::vector<MenuItem>& items);

// The menu bar: one submenu item per menu.
const std::vector<MenuItem>& MenuBar();
// Menu 108: the bars' context menu; `forMainToolBar` adds "自定义(&C)...".
std::vector<MenuItem> BarsMenu(bool forMainToolBar);
// Menu 109: the font drop-down of the colour box.
const std::vector<MenuItem>& FontMenu();
// Every command id the layouts name, once each, in order of appearance.
std::vector<int> CommandIds();
} // namespace menu_layout
