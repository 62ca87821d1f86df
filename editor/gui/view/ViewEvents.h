// How the view reads Qt events: a key press as the session's KeyStroke and
// the modifiers a tool gets from the mouse.
#pragma once

#include <Qt>

#include "session/ITool.h"
#include "session/KeyStroke.h"

class QKeyEvent;

namespace view_events {
// The key's virtual-key code (a digit also when Shift turned it into its
// symbol on a US layout), its modifiers and, for a key that types, its text
// in the code page `codePage`.
KeyStroke KeyStrokeOf(const QKeyEvent& event, int codePage);
unsigned ToolModifiers(Qt::KeyboardModifiers mods);
} // namespace view_events
