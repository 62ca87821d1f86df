// The fixed description of one command: its id, the string table id of its
// text, the toolbar image that shows it and its default shortcut.
#pragma once

#include <functional>
#include <string>

#include "command/ShortcutKey.h"

struct CommandInfo {
    int id = 0;
    int stringId = 0; // the text's id in the string table; 0 uses `text`
    int icon = -1;    // image of the toolbar image list, -1 none
    ShortcutKey shortcut;
    std::string text; // UTF-8; for commands added at run time (no string id)
    // Commands added at run time: the bytes of an image file (PNG) for their
    // icon, and the status prompt and tooltip, asked afresh at each showing
    // (UTF-8; either may be empty).
    std::string iconImage;
    std::function<std::string()> statusText;
    std::function<std::string()> tipText;
};
