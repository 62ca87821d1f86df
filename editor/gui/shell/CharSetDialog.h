// The character-set configuration dialog: the list of set names (dragged
// to reorder, renamed in place by double-click) beside the text of the
// selected set. Each list item keeps its own copy of its set's text; Save
// writes them all. The dialog ends with OK when it saved during this run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "charset/CharSetFile.h"

class ICharSetStore;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;

class CCharSetDialog : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kSplitterStart = 130, kSplitterWidth = 7, kTextMinWidth = 110;

    explicit CCharSetDialog(ICharSetStore& store, QWidget* parent = nullptr);

    QListWidget* List() const { return list_; }
    QPlainTextEdit* TextEdit() const { return text_; }
    QMenu* EditMenu() const { return editMenu_; }
    bool Modified() const { return modified_; }
    bool Saved() const { return saved_; }
    // The sets as the list holds them now (after committing the text).
    std::vector<charset::CharSet> Sets();

    // The menu commands.
    void NewSet();
    void DeleteSet();
    // Starts renaming the item in place.
    void RenameSet(QListWidgetItem* item);
    bool Save();
    // The close question; the dialog stays open on Cancel.
    void TryClose();
    // Enables the menu items from the current state.
    void UpdateMenuState();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void loadSets();
    void createMenus();
    // Takes the text control's text into the set shown until now.
    void commitText();
    void showSelected();
    QAction* addCommand(QMenu* menu, int id, const std::function<void()>& run);

    ICharSetStore& store_;
    QListWidget* list_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QListWidgetItem* shown_ = nullptr;
    bool modified_ = false;
    bool saved_ = false;
    bool closing_ = false;
};
