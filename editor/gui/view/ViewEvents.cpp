#include "view/ViewEvents.h"

#include <QKeyEvent>

#include "document/Utf8Text.h"
#include "command/ShortcutKey.h"
#include "view/QtKeys.h"

namespace view_events {

namespace {

// The digit of a digit key, also when Shift turned it into its symbol on a
// US layout; -1 for any other key.
int DigitOf(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return key - Qt::Key_0;
    switch (key) {
    case Qt::Key_ParenRight:
        return 0;
    case Qt::Key_Exclam:
        return 1;
    case Qt::Key_At:
        return 2;
    case Qt::Key_NumberSign:
        return 3;
    case Qt::Key_Dollar:
        return 4;
    case Qt::Key_Percent:
        return 5;
    case Qt::Key_AsciiCircum:
        return 6;
    case Qt::Key_Ampersand:
        return 7;
    case Qt::Key_Asterisk:
        return 8;
    default:
        return -1;
    }
}

} // namespace

KeyStroke KeyStrokeOf(const QKeyEvent& event, int codePage) {
    KeyStroke stroke;
    const int key = event.key();
    // The digit's symbols (Shift+8 is '*', also the number pad's) are the
    // digit, for the colour keys.
    const int digit = DigitOf(key);
    stroke.code =
        digit >= 0 ? static_cast<std::uint16_t>(vk::Key0 + digit) : qt_keys::FromEvent(event).key;
    const Qt::KeyboardModifiers mods = event.modifiers();
    stroke.modifiers = ToolModifiers(mods);
    if (mods & Qt::MetaModifier) stroke.modifiers |= key_modifier::Meta;
    // Only keys that bring character messages type: no function or navigation key.
    const bool characterKey = key < Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (characterKey && !event.text().isEmpty())
        stroke.text = TextFromUnicode(codePage, event.text().toStdString());
    return stroke;
}

unsigned ToolModifiers(Qt::KeyboardModifiers mods) {
    unsigned m = 0;
    if (mods & Qt::ShiftModifier) m |= tool_modifier::Shift;
    if (mods & Qt::ControlModifier) m |= tool_modifier::Ctrl;
    if (mods & Qt::AltModifier) m |= tool_modifier::Alt;
    return m;
}

} // namespace view_events
