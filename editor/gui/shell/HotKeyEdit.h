// The keyboard dialog's hot-key field: shows the combination pressed in it
// as the key-name rules write it. Enter or losing the focus ends the edit;
// Esc puts the value it started with back first.
#pragma once

#include <functional>

#include <QLineEdit>

#include "command/ShortcutKey.h"

class CHotKeyEdit : public QLineEdit {
    Q_OBJECT
  public:
    // `keyOf` turns a key press into a shortcut (IsNone() for modifiers alone).
    CHotKeyEdit(std::function<ShortcutKey(const QKeyEvent&)> keyOf, QWidget* parent = nullptr);

    // Starts an edit with `key` and remembers it for Esc.
    void Begin(const ShortcutKey& key);
    ShortcutKey Key() const { return key_; }
    void SetKey(const ShortcutKey& key);

  signals:
    // The edit ended; Key() is the value to keep.
    void finished();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void finish();

    std::function<ShortcutKey(const QKeyEvent&)> keyOf_;
    ShortcutKey key_{0, 0};
    ShortcutKey remembered_{0, 0};
    bool editing_ = false;
};
