// One shortcut record as the settings store it: 16 bytes, little-endian,
// category, command and icon as 32-bit numbers, then the accelerator flags,
// a zero byte and the virtual-key code.
#pragma once

#include "command/ShortcutKey.h"

struct AcceleratorRecord {
    static constexpr int kStoredSize = 16;

    int category = 0; // key_category: index into the category names (string 1043)
    int command = 0;
    int icon = -1; // index into the menu icons; -1 for none
    ShortcutKey key;
};
