// The frame's actions and menus, built from the command registry and the menu
// layouts; their texts come from the string table and their shortcuts from
// the keymap, and both are applied again when those change.
#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/ToolbarImages.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"
#include "view/QtKeys.h"

namespace {
QString CommandText(const CCommandRegistry& registry, int id) {
    const CommandInfo* info = registry.Info(id);
    if (info && info->stringId == 0) return QString::fromStdString(info->text);
    return ui::Menu(info ? info->stringId : id);
}
} // namespace

void CMainFrame::createActions() {
    builtin_commands::DescribeAll(commands_);
    keymap_ = CKeymap::Defaults(commands_);
    for (int id : commands_.Ids())
        createAction(id);
    // The canvas modes are one radio group, the fonts another.
    auto* canvasGroup = new QActionGroup(this);
    for (int id = cmd::CanvasFitWindow; id <= cmd::CanvasFixedCell; ++id)
        canvasGroup->addAction(actions_[id]);
    auto* fontGroup = new QActionGroup(this);
    for (int id : {cmd::FontSong, cmd::FontHei, cmd::FontKai})
        fontGroup->addAction(actions_[id]);
    canvasGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    fontGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    applyShortcuts();
    keymap_.AddListener([this] { applyShortcuts(); });
    // Commands described later (ranges filled at run time) get their actions then.
    commands_.AddListener([this] { refillRanges(); });
}

QAction* CMainFrame::createAction(int id) {
    const CommandInfo* info = commands_.Info(id);
    if (!info) return nullptr;
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("Command%1").arg(id));
    action->setData(id);
    if (info->icon >= 0) action->setIcon(toolbar_images::Icon(info->icon));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setIconVisibleInMenu(true);
    applyTexts(id, action);
    connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
    addAction(action); // shortcuts work while the menu bar is hidden too
    actions_[id] = action;
    return action;
}

void CMainFrame::applyTexts(int id, QAction* action) {
    const QString text = CommandText(commands_, id);
    const QString plain = QString::fromStdString(lang::PlainText(text.toStdString()));
    action->setText(text);
    action->setToolTip(plain);
    action->setStatusTip(plain);
}

QAction* CMainFrame::Action(int id) {
    auto it = actions_.find(id);
    if (it != actions_.end()) return it->second;
    return commands_.Info(id) ? createAction(id) : nullptr;
}

void CMainFrame::applyShortcuts() {
    for (auto& [id, action] : actions_)
        action->setShortcut(qt_keys::ToSequence(keymap_.Shortcut(id)));
}

// --- menus --------------------------------------------------------------------------

QAction* CMainFrame::addCommand(QMenu* menu, int id) {
    QAction* action = Action(id);
    if (action) menu->addAction(action);
    return action;
}

QMenu* CMainFrame::buildMenu(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Command:
            addCommand(menu, item.id);
            break;
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(ui::Popup(item.id));
            popups_.emplace_back(sub, item.id);
            if (!item.objectName.empty())
                sub->setObjectName(QString::fromStdString(item.objectName));
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { updateMenu(sub); });
            buildMenu(sub, item.children);
            break;
        }
        case MenuItem::Kind::Range: {
            QAction* separator = menu->addSeparator();
            separator->setVisible(false);
            rangeSlots_.push_back({menu, item.id, item.last, separator, {}});
            fillRange(menu, item.id, item.last);
            break;
        }
        case MenuItem::Kind::RecentFiles:
            recentAnchor_ = new QAction(ui::Menu(cmd::FileMru1), this);
            recentAnchor_->setObjectName(QStringLiteral("Command%1").arg(cmd::FileMru1));
            recentAnchor_->setEnabled(false);
            menu->addAction(recentAnchor_);
            break;
        }
    }
    return menu;
}

void CMainFrame::fillRange(QMenu* menu, int first, int last) {
    for (RangeSlot& slot : rangeSlots_) {
        if (slot.menu != menu || slot.first != first || slot.last != last) continue;
        for (QAction* action : slot.actions)
            menu->removeAction(action);
        slot.actions.clear();
        // The menu's list follows the separator, so later items stay after it.
        const QList<QAction*> all = menu->actions();
        const int at = all.indexOf(slot.separator);
        QAction* before = at + 1 < all.size() ? all[at + 1] : nullptr;
        for (int id : commands_.IdsIn(first, last)) {
            QAction* action = Action(id);
            applyTexts(id, action);
            menu->insertAction(before, action);
            slot.actions.push_back(action);
        }
        slot.separator->setVisible(!slot.actions.empty());
    }
}

void CMainFrame::refillRanges() {
    for (auto it = actions_.begin(); it != actions_.end();) {
        // A command forgotten from its range loses its action.
        if (!commands_.Info(it->first)) {
            for (RangeSlot& slot : rangeSlots_) {
                slot.menu->removeAction(it->second);
                auto& list = slot.actions;
                list.erase(std::remove(list.begin(), list.end(), it->second), list.end());
            }
            delete it->second;
            it = actions_.erase(it);
        } else {
            ++it;
        }
    }
    for (const RangeSlot& slot : std::vector<RangeSlot>(rangeSlots_))
        fillRange(slot.menu, slot.first, slot.last);
    applyShortcuts();
}

void CMainFrame::createMenus() {
    for (const MenuItem& item : menu_layout::MenuBar()) {
        QMenu* menu = menuBar()->addMenu(ui::Popup(item.id));
        popups_.emplace_back(menu, item.id);
        if (!item.objectName.empty()) menu->setObjectName(QString::fromStdString(item.objectName));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
        buildMenu(menu, item.children);
        if (item.id == cmd::FileNew) fileMenu_ = menu;
    }
    canvasMenu_ = findChild<QMenu*>(QStringLiteral("CanvasMenu"));
    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentFileMenu);

    // Menu 109: the colour box's font button drops it down.
    fontMenu_ = new QMenu(this);
    fontMenu_->setObjectName(QStringLiteral("FontMenu"));
    buildMenu(fontMenu_, menu_layout::FontMenu());
    connect(fontMenu_, &QMenu::aboutToShow, this, [this] { updateMenu(fontMenu_); });

    menuBar()->installEventFilter(this);
}

QMenu* CMainFrame::BarsContextMenu(bool forMainToolBar) {
    delete barsMenu_;
    barsMenu_ = new QMenu(this);
    barsMenu_->setObjectName(QStringLiteral("Menu108"));
    buildMenu(barsMenu_, menu_layout::BarsMenu(forMainToolBar));
    UpdateCommandStates();
    return barsMenu_;
}

void CMainFrame::updateMenu(QMenu*) {
    UpdateCommandStates();
}

// --- languages ---------------------------------------------------------------------------

void CMainFrame::Retranslate() {
    for (auto& [id, action] : actions_)
        applyTexts(id, action);
    for (auto& [menu, firstId] : popups_)
        menu->setTitle(ui::Popup(firstId));
    if (recentAnchor_) recentAnchor_->setText(ui::Menu(cmd::FileMru1));
    // Bars, the status bar's prompt and every open dialog.
    ui::RetranslateWidgets();
    statusBar()->showMessage(ui::String(str::StatusReady));
}
