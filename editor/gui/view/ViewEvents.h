// How the view reads Qt events: Ctrl+digit keys, the editing keys, the
// modifiers a tool gets, and the cursor a tool asks for.
#pragma once

#include <Qt>

#include "input/TextInput.h"
#include "tools/ITool.h"

namespace view_events {
// The digit of a Ctrl+digit key, also when Shift turned it into its symbol
// on a US layout; -1 for any other key.
int DigitOf(int key);
// False for a key that is no editing key.
bool EditKeyOf(int key, EditKey* out);
unsigned ToolModifiers(Qt::KeyboardModifiers mods);
} // namespace view_events
