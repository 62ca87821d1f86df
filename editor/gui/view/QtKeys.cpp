#include "view/QtKeys.h"

#include <QKeyEvent>

namespace qt_keys {
namespace {

struct KeyPair {
    std::uint16_t code;
    Qt::Key key;
};

const KeyPair kPairs[] = {
    {vk::Back, Qt::Key_Backspace},    {vk::Tab, Qt::Key_Tab},       {vk::Return, Qt::Key_Return},
    {vk::Escape, Qt::Key_Escape},     {vk::Space, Qt::Key_Space},   {vk::Prior, Qt::Key_PageUp},
    {vk::Next, Qt::Key_PageDown},     {vk::End, Qt::Key_End},       {vk::Home, Qt::Key_Home},
    {vk::Left, Qt::Key_Left},         {vk::Up, Qt::Key_Up},         {vk::Right, Qt::Key_Right},
    {vk::Down, Qt::Key_Down},         {vk::Insert, Qt::Key_Insert}, {vk::Delete, Qt::Key_Delete},
    {vk::Multiply, Qt::Key_Asterisk}, {vk::Add, Qt::Key_Plus},      {vk::Subtract, Qt::Key_Minus},
    {vk::Decimal, Qt::Key_Period},    {vk::Divide, Qt::Key_Slash},
};

int QtKeyOf(std::uint16_t code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
    if (code >= vk::F1 && code <= vk::F24) return Qt::Key_F1 + (code - vk::F1);
    if (code >= vk::Numpad0 && code <= vk::Numpad0 + 9) return Qt::Key_0 + (code - vk::Numpad0);
    for (const KeyPair& p : kPairs)
        if (p.code == code) return p.key;
    return 0;
}

std::uint16_t CodeOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<std::uint16_t>(vk::F1 + (key - Qt::Key_F1));
    if (key == Qt::Key_Enter) return vk::Return;
    if (key == Qt::Key_Backtab) return vk::Tab;
    for (const KeyPair& p : kPairs)
        if (p.key == key) return p.code;
    return 0;
}

} // namespace

QKeySequence ToSequence(const ShortcutKey& key) {
    const int qtKey = key.IsNone() ? 0 : QtKeyOf(key.key);
    if (qtKey == 0) return {};
    Qt::KeyboardModifiers mods;
    if (key.flags & key_flag::Control) mods |= Qt::ControlModifier;
    if (key.flags & key_flag::Shift) mods |= Qt::ShiftModifier;
    if (key.flags & key_flag::Alt) mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(qtKey)));
}

ShortcutKey FromCombination(QKeyCombination combination) {
    ShortcutKey key;
    key.key = CodeOf(combination.key());
    if (key.key == 0) return {};
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    if (mods & Qt::ControlModifier) key.flags |= key_flag::Control;
    if (mods & Qt::ShiftModifier) key.flags |= key_flag::Shift;
    if (mods & Qt::AltModifier) key.flags |= key_flag::Alt;
    return key;
}

ShortcutKey FromEvent(const QKeyEvent& event) {
    return FromCombination(event.keyCombination());
}

} // namespace qt_keys
