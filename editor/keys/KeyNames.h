// Names of shortcuts as the keyboard dialog and the menus show them
// ("Ctrl+Shift+F5", "Alt+Home", "Del"), and back.
#pragma once

#include <cstdint>
#include <string>

#include "keys/ShortcutKey.h"

namespace key_names {
// The name of a virtual key alone ("A", "F5", "Home"); "" for a code without one.
std::string KeyName(std::uint16_t virtualKey);
// Modifiers first, in the order Ctrl, Shift, Alt; "" for no shortcut.
std::string Name(const ShortcutKey& key);
// Reads a name written by Name; false for anything else.
bool Parse(const std::string& text, ShortcutKey* key);
} // namespace key_names
