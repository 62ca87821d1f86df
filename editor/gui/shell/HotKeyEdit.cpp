#include "shell/HotKeyEdit.h"

#include <QKeyEvent>

#include "keys/KeyNames.h"

CHotKeyEdit::CHotKeyEdit(std::function<ShortcutKey(const QKeyEvent&)> keyOf, QWidget* parent)
    : QLineEdit(parent), keyOf_(std::move(keyOf)) {
    setReadOnly(true); // typed text never lands here, only combinations
}

void CHotKeyEdit::Begin(const ShortcutKey& key) {
    remembered_ = key;
    SetKey(key);
    editing_ = true;
}

void CHotKeyEdit::SetKey(const ShortcutKey& key) {
    key_ = key;
    setText(QString::fromStdString(key_names::Name(key)));
}

void CHotKeyEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        finish();
        return;
    }
    if (plain && key == Qt::Key_Escape) {
        SetKey(remembered_);
        finish();
        return;
    }
    if (plain && key == Qt::Key_Backspace) {
        // Backspace empties the field: no shortcut.
        SetKey(ShortcutKey{0, 0});
        return;
    }
    const ShortcutKey pressed = keyOf_(*event);
    if (!pressed.IsNone()) {
        // The stored flags: Ctrl combinations 9, others 1, plus Shift and Alt.
        ShortcutKey stored = pressed;
        stored.flags = static_cast<std::uint8_t>(
            key_flag::Virtual |
            (pressed.flags & (key_flag::Control | key_flag::Shift | key_flag::Alt)));
        SetKey(stored);
    }
    event->accept();
}

void CHotKeyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    finish();
}

void CHotKeyEdit::finish() {
    if (!editing_) return;
    editing_ = false;
    emit finished();
}
