// The QActions of the command registry's commands and the menus built from
// the menu layouts. Texts come from the string table, shortcuts from the
// keymap; both are applied again when those change, and commands described
// later (runtime ranges) get their actions and menu places then.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QObject>

#include "command/CommandRegistry.h"
#include "command/MenuLayout.h"
#include "keys/Keymap.h"

class QAction;
class QMenu;
class QWidget;

class CCommandActions : public QObject {
    Q_OBJECT
  public:
    // Actions belong to `owner`, so their shortcuts work while the menu bar is hidden.
    CCommandActions(CCommandRegistry& commands, CKeymap& keymap, QWidget* owner);
    ~CCommandActions() override;

    // The action of a described command (null for others), made on first use.
    QAction* Action(int id);
    const std::map<int, QAction*>& All() const { return actions_; }
    // Enabled and checked state of every action from the registry.
    void UpdateStates();

    // Appends `items` to `menu`; submenus tell `aboutToShow` before they open.
    void Build(QMenu* menu, const std::vector<MenuItem>& items,
               const std::function<void(QMenu*)>& aboutToShow);
    // Where a RecentFiles item was built; null before.
    QAction* RecentAnchor() const { return recentAnchor_; }
    // A menu bar entry: its title is kept with the submenus'.
    void AddPopup(QMenu* menu, int firstCommand) { popups_.emplace_back(menu, firstCommand); }

    // Action texts and popup titles from the current string table.
    void Retranslate();

  signals:
    void triggered(int id);

  private:
    QAction* createAction(int id);
    void applyTexts(int id, QAction* action);
    void applyShortcuts();
    void fillRange(std::size_t slot);
    void refillRanges();

    CCommandRegistry& commands_;
    CKeymap& keymap_;
    QWidget* owner_;
    int keymapListener_ = 0;
    int commandsListener_ = 0;
    std::map<int, QAction*> actions_;
    std::map<int, std::string> shortcutTexts_; // the keymap's names, by command
    // Where each runtime range shows its commands: the menu, the separator
    // in front of them (hidden while the range is empty) and their actions.
    struct RangeSlot {
        QMenu* menu;
        int first;
        int last;
        QAction* separator;
        std::vector<QAction*> actions;
    };
    std::vector<RangeSlot> rangeSlots_;
    // Popup menus by the id of their first command, which keys their titles.
    std::vector<std::pair<QMenu*, int>> popups_;
    QAction* recentAnchor_ = nullptr;
};
