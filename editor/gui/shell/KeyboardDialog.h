// Dialog 1008 "键盘设置": every shortcut record, then one per plug-in, in a
// sortable list; a double-click or Enter edits a row's shortcut in place.
// The dialog works on its own copy; OK gives a changed copy to the keymap.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QDialog>
#include <QIcon>

#include "keys/Keymap.h"

class CHotKeyEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What the dialog needs from the layers above it.
struct KeyboardDialogServices {
    std::function<QIcon(int icon)> icon;                // a menu icon by index
    std::function<ShortcutKey(const QKeyEvent&)> keyOf; // a key press as a shortcut
    std::function<QString(int command)> pluginName;     // plug-in records' texts
    std::function<QString(int command)> pluginDescription;
};

class CKeyboardDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kCategoryColumn = 0, kNameColumn = 1, kKeyColumn = 2,
                         kDescriptionColumn = 3;

    // `defaults` is the stored built-in table ("DefaultAccelerators"), read by Reset.
    CKeyboardDialog(CKeymap& keymap, std::optional<std::string> defaults,
                    KeyboardDialogServices services, QWidget* parent = nullptr);

    QTreeWidget* List() const { return list_; }
    CHotKeyEdit* HotKey() const { return hotKey_; }
    QPushButton* ResetButton() const { return reset_; }
    bool Changed() const { return changed_; }
    const std::vector<AcceleratorRecord>& Records() const { return records_; }

    // Edits the row's shortcut: the hot-key field over its shortcut cell.
    void BeginEdit(QTreeWidgetItem* row);
    void Reset();
    void SortBy(int column);

    void accept() override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fill();
    // Each column at least as wide as its header and its widest text.
    void FitColumns();
    // The dialog's width that shows every column whole (within the screen).
    int FittingWidth() const;
    void endEdit();
    ShortcutKey keyOf(int index) const;

    CKeymap& keymap_;
    std::optional<std::string> defaults_;
    KeyboardDialogServices services_;
    std::vector<AcceleratorRecord> records_;
    std::vector<ShortcutKey> pluginKeys_;
    bool changed_ = false;
    int editing_ = -1; // the record whose shortcut is being edited
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;

    QTreeWidget* list_;
    CHotKeyEdit* hotKey_;
    QPushButton* reset_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
