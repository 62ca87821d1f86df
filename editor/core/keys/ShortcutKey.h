// The key codes and flags of a shortcut live with the commands, one floor
// down (command/ShortcutKey.h); this name stays for the files that use it.
#pragma once

#include "command/ShortcutKey.h"
