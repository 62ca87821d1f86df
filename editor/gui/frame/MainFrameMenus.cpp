// The frame's actions, menus and context menus, made from the command
// registry and the menu layouts, and their texts when the language changes.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "command/CommandIds.h"
#include "frame/CommandActions.h"
#include "frame/MainFrame.h"
#include "frame/ToolImages.h"
#include "lang/StringIds.h"
#include "shell/UiText.h"

void CMainFrame::createActions() {
    actions_ = new CCommandActions(commands_, keymap_, this);
    connect(actions_, &CCommandActions::triggered, this, [this](int id) { ExecuteCommand(id); });
    // The canvas modes are one radio group, the fonts another.
    auto* canvasGroup = new QActionGroup(this);
    for (int id = cmd::CanvasFitWindow; id <= cmd::CanvasFixedCell; ++id)
        canvasGroup->addAction(Action(id));
    auto* fontGroup = new QActionGroup(this);
    for (int id : {cmd::FontSong, cmd::FontHei, cmd::FontKai})
        fontGroup->addAction(Action(id));
    canvasGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    fontGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

QAction* CMainFrame::Action(int id) {
    return actions_->Action(id);
}

void CMainFrame::createMenus() {
    const auto aboutToShow = [this](QMenu* menu) { updateMenu(menu); };
    for (const MenuItem& item : menu_layout::MenuBar()) {
        QMenu* menu = menuBar()->addMenu(ui::Popup(item.id));
        actions_->AddPopup(menu, item.id);
        if (!item.objectName.empty()) menu->setObjectName(QString::fromStdString(item.objectName));
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
        actions_->Build(menu, item.children, aboutToShow);
        if (item.id == cmd::FileNew) fileMenu_ = menu;
        if (item.id == cmd::EditUndo) editMenu_ = menu;
    }
    canvasMenu_ = findChild<QMenu*>(QStringLiteral("CanvasMenu"));
    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentFileMenu);

    // Menu 109: the colour box's font button drops it down.
    fontMenu_ = new QMenu(this);
    fontMenu_->setObjectName(QStringLiteral("FontMenu"));
    actions_->Build(fontMenu_, menu_layout::FontMenu(), aboutToShow);
    connect(fontMenu_, &QMenu::aboutToShow, this, [this] { updateMenu(fontMenu_); });

    menuBar()->installEventFilter(this);
}

QMenu* CMainFrame::BarsContextMenu(bool forMainToolBar) {
    delete barsMenu_;
    barsMenu_ = new QMenu(this);
    barsMenu_->setObjectName(QStringLiteral("Menu108"));
    actions_->Build(barsMenu_, menu_layout::BarsMenu(forMainToolBar),
                    [this](QMenu* menu) { updateMenu(menu); });
    UpdateCommandStates();
    return barsMenu_;
}

void CMainFrame::updateMenu(QMenu* menu) {
    const QList<QAction*> items = menu->actions();
    if (popupOpening_ && !items.isEmpty()) popupOpening_(items.first()->data().toInt());
    UpdateCommandStates();
}

void CMainFrame::Retranslate() {
    actions_->Retranslate();
    // The font buttons carry a letter of the language's own.
    for (int id : {cmd::FontSong, cmd::FontHei, cmd::FontKai})
        if (QAction* a = Action(id)) a->setIcon(tool_images::Icon(id));
    // Bars, the status bar's prompt and every open dialog.
    ui::RetranslateWidgets();
    statusBar()->showMessage(ui::String(str::StatusReady));
}
