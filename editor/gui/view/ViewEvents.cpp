#include "view/ViewEvents.h"

namespace view_events {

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

bool EditKeyOf(int key, EditKey* out) {
    switch (key) {
    case Qt::Key_Left:
        *out = EditKey::Left;
        return true;
    case Qt::Key_Right:
        *out = EditKey::Right;
        return true;
    case Qt::Key_Up:
        *out = EditKey::Up;
        return true;
    case Qt::Key_Down:
        *out = EditKey::Down;
        return true;
    case Qt::Key_Home:
        *out = EditKey::Home;
        return true;
    case Qt::Key_End:
        *out = EditKey::End;
        return true;
    case Qt::Key_PageUp:
        *out = EditKey::PageUp;
        return true;
    case Qt::Key_PageDown:
        *out = EditKey::PageDown;
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        *out = EditKey::Enter;
        return true;
    case Qt::Key_Insert:
        *out = EditKey::Insert;
        return true;
    case Qt::Key_Backspace:
        *out = EditKey::Backspace;
        return true;
    default:
        return false;
    }
}

unsigned ToolModifiers(Qt::KeyboardModifiers mods) {
    unsigned m = 0;
    if (mods & Qt::ShiftModifier) m |= tool_modifier::Shift;
    if (mods & Qt::ControlModifier) m |= tool_modifier::Ctrl;
    if (mods & Qt::AltModifier) m |= tool_modifier::Alt;
    return m;
}

} // namespace view_events
