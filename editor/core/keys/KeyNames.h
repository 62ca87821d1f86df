// Names of shortcuts as the keyboard dialog and the menus show them
// ("Ctrl+Shift+F5", "Alt+↑", "Num 7"). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <string>

#include "command/ShortcutKey.h"

namespace key_names {
// Modifiers first, in the order Ctrl, Shift, Alt, then the key's name; ""
// when `key` is 0. A key without a name leaves only the modifiers.
std::string KeyName(std::uint8_t flags, std::uint16_t key);
inline std::string Name(const ShortcutKey& key) {
    return KeyName(key.flags, key.key);
}
} // namespace key_names
