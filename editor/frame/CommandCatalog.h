// The text, menu icon and built-in shortcut of every command the frame shows.
#pragma once

#include <QString>

struct CommandInfo {
    int id;
    const char* text;     // UTF-8, as the menu shows it
    int icon;             // image of the toolbar image list, -1 none
    const char* shortcut; // QKeySequence text, "" none
};

namespace command_catalog {
// Null for an id the catalogue does not know.
const CommandInfo* Find(int id);
QString Text(int id);
// The menu text without its mnemonic marker and the "..." suffix, for tool tips.
QString PlainText(int id);
} // namespace command_catalog
