// The Edit menu's commands over the view's clipboard: cut, copy, paste and
// the special pastes, delete, select all, clear screen, plain text and HTML
// copies, the page's export and the two flips, with the messages they show.
#pragma once

#include <functional>

#include "settings/AppOptions.h"

class CCommandRegistry;
class CViewClipboard;
class QWidget;

class CEditMenuCommands {
  public:
    // Messages open over `owner`'s window.
    CEditMenuCommands(QWidget* owner, CViewClipboard& clipboard)
        : owner_(owner), clipboard_(clipboard) {}

    void Register(CCommandRegistry& table);
    // The flip tables of the settings file, read at every flip (and by
    // mirror drawing); empty until the application sets them.
    void SetFlipTables(std::function<FlipTableSettings()> tables) {
        flipTables_ = std::move(tables);
    }
    const std::function<FlipTableSettings()>& FlipTables() const { return flipTables_; }
    void ExportPage();
    void Flip(bool horizontal);

  private:
    QWidget* owner_;
    CViewClipboard& clipboard_;
    std::function<FlipTableSettings()> flipTables_;
};
