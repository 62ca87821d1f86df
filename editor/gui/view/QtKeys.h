// Stored shortcuts (virtual-key codes and flags) to Qt keys and back, at the
// edge between the keymap and the widgets.
#pragma once

#include <QKeySequence>

#include "command/ShortcutKey.h"

class QKeyEvent;

namespace qt_keys {
// An empty sequence for no shortcut or a code without a Qt key.
QKeySequence ToSequence(const ShortcutKey& key);
// The shortcut a key press would be; IsNone() for keys without a code
// (modifiers alone, keys outside the table).
ShortcutKey FromEvent(const QKeyEvent& event);
ShortcutKey FromCombination(QKeyCombination combination);
} // namespace qt_keys
