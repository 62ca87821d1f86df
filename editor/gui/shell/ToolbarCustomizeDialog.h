// The main toolbar's customisation dialog (command 30002): the buttons of the
// template not on the toolbar on the left, the toolbar's layout on the right.
// A layout is a list of command ids in order, 0 for a separator.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QIcon>
#include <QString>

class QListWidget;

struct ToolbarButtonInfo {
    int command = 0; // 0: separator
    QString text;
    QIcon icon;
};

class CToolbarCustomizeDialog : public QDialog {
    Q_OBJECT
  public:
    // `buttons` is the whole template; `layout` the toolbar's current layout;
    // `initial` what the reset button goes back to.
    CToolbarCustomizeDialog(std::vector<ToolbarButtonInfo> buttons, std::vector<int> layout,
                            std::vector<int> initial, QWidget* parent = nullptr);

    std::vector<int> Layout() const;

    // The same steps as the buttons, for the keyboard and for tests.
    void AddAvailable(int availableRow);
    void RemoveCurrent(int currentRow);
    void MoveCurrent(int currentRow, int delta);
    void Reset();

    QListWidget* availableList() const { return available_; }
    QListWidget* currentList() const { return current_; }

  private:
    void Fill(const std::vector<int>& layout);
    const ToolbarButtonInfo* Find(int command) const;

    std::vector<ToolbarButtonInfo> buttons_;
    std::vector<int> initial_;
    QListWidget* available_;
    QListWidget* current_;
};
