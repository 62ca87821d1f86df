// The main frame's menus, toolbar, bars and status bar.
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/MainToolbar.h"
#include "command/ToolbarLayout.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "shell/ToolbarCustomizeDialog.h"

using namespace testing_gui;

namespace {
std::vector<int> CommandIds(const QMenu* menu) {
    std::vector<int> ids;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (a->menu())
            ids.push_back(-1);
        else
            ids.push_back(a->data().toInt());
    }
    return ids;
}
QMenu* TopMenu(CMainFrame* frame, int index) {
    return frame->menuBar()->actions().at(index)->menu();
}
} // namespace

class FrameLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void topLevelMenus();
    void menuItems_data();
    void menuItems();
    void toolbarTemplate();
    void menuIcons_data();
    void menuIcons();
    void bars_data();
    void bars();
    void recentCharsLeftOfColourBox();
    void barTogglesCheckMarks_data();
    void barTogglesCheckMarks();
    void statusPanes();
    void barsContextMenu();
    void displayModeDropDown();
    void customisedToolbarComesBack();
    void toolbarShowsTheApplicationsButtons();

  private:
    Editor* editor_ = nullptr;
    CMainFrame* frame() { return editor_->app->MainFrame(); }
};

void FrameLayoutTest::init() {
    editor_ = new Editor;
    QVERIFY(editor_->Start());
}
void FrameLayoutTest::cleanup() {
    editor_->Stop();
    delete editor_;
    editor_ = nullptr;
}

void FrameLayoutTest::topLevelMenus() {
    QStringList titles;
    for (QAction* a : frame()->menuBar()->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"文件(&F)", "编辑(&E)", "动画(&D)", "查看(&V)", "格式(&O)",
                                  "工具(&T)", "帮助(&H)"}));
}

void FrameLayoutTest::menuItems_data() {
    QTest::addColumn<int>("menu");
    QTest::addColumn<std::vector<int>>("ids"); // -1: a submenu
    QTest::newRow("file") << 0 << std::vector<int>{57600, 57601, 57603, 57604, 31045, 30019,
                                                   57607, 57609, 57606, 30000, 0,     57665};
    QTest::newRow("edit") << 1 << std::vector<int>{57643, 57644, 30026, 57635, 57634, 57637,
                                                   31040, 57642, 57633, -1,    -1,    57641};
    QTest::newRow("animation") << 2 << std::vector<int>{31038, 31039, 31048, 31046,
                                                        31047, 30014, -1,    30020};
    QTest::newRow("view") << 3 << std::vector<int>{59392, 59393, 31013, 31012, 31009, 31010,
                                                   31011, -1,    -1,    31008, 30032,
                                                   33000, 33001, 33120, 33121, 33122};
    QTest::newRow("format") << 4 << std::vector<int>{30001};
    QTest::newRow("tools") << 5 << std::vector<int>{31000, 31026, -1, -1};
    QTest::newRow("help") << 6 << std::vector<int>{57664};
}

void FrameLayoutTest::menuItems() {
    QFETCH(int, menu);
    QFETCH(std::vector<int>, ids);
    std::vector<int> actual = CommandIds(TopMenu(frame(), menu));
    // The recent-file anchor carries no data: 0 in the table.
    QCOMPARE(actual, ids);
}

void FrameLayoutTest::toolbarTemplate() {
    QCOMPARE(int(toolbar_layout::MainButtons().size()), 24);
    const std::vector<int> shown{57600, 57601, 57603, 31045, 0,     57635, 57634, 57637, 31040,
                                 0,     57643, 57644, 0,     31020, 0,     30001, 0,     57664};
    QCOMPARE(frame()->ToolbarLayout(), shown);
    std::vector<int> onBar;
    for (QAction* a : frame()->MainToolBar()->actions())
        onBar.push_back(a->isSeparator() ? 0 : a->data().toInt());
    QCOMPARE(onBar, shown);
    QCOMPARE(frame()->MainToolBar()->windowTitle(), QStringLiteral("常用"));
    QCOMPARE(frame()->MainToolBar()->iconSize(), QSize(16, 16));
}

void FrameLayoutTest::menuIcons_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("hasIcon");
    for (int id : {57600, 57601, 57603, 31045, 57635, 57634, 57637, 31040, 57643, 57644, 57607,
                   57664, 31000, 31009, 31011, 31010, 31008, 30001})
        QTest::newRow(qPrintable(QString::number(id))) << id << true;
    for (int id : {57604, 30000, 31038, 59392})
        QTest::newRow(qPrintable(QString("%1 text only").arg(id))) << id << false;
}

void FrameLayoutTest::menuIcons() {
    QFETCH(int, command);
    QFETCH(bool, hasIcon);
    QCOMPARE(!frame()->Action(command)->icon().isNull(), hasIcon);
}

void FrameLayoutTest::bars_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<int>("area");
    QTest::addColumn<bool>("visible");
    QTest::newRow("main toolbar") << 59392 << "常用" << int(Qt::AllToolBarAreas)
                                  << int(Qt::TopToolBarArea) << true;
    QTest::newRow("toolbox") << 31010 << "工具箱" << int(Qt::AllToolBarAreas)
                             << int(Qt::RightToolBarArea) << true;
    QTest::newRow("colour box") << 31009 << "颜色盒" << int(Qt::AllToolBarAreas)
                                << int(Qt::BottomToolBarArea) << true;
    QTest::newRow("recent characters") << 31012 << "最近使用字符栏" << int(Qt::AllToolBarAreas)
                                       << int(Qt::BottomToolBarArea) << true;
    // Docked at the right of the canvas: it covers none of the page.
    QTest::newRow("character box") << 31011 << "ab" << int(Qt::AllDockWidgetAreas)
                                   << int(Qt::RightDockWidgetArea) << false;
    QTest::newRow("animation bar")
        << 31013 << "动画栏" << int(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea)
        << int(Qt::LeftDockWidgetArea) << false;
}

void FrameLayoutTest::bars() {
    QFETCH(int, id);
    QFETCH(QString, title);
    QFETCH(int, allowed);
    QFETCH(int, area);
    QFETCH(bool, visible);
    QWidget* bar = frame()->Bar(id);
    QVERIFY(bar);
    QCOMPARE(bar->windowTitle(), title);
    QCOMPARE(bar->objectName(), QStringLiteral("Bar%1").arg(id));
    QCOMPARE(!bar->isHidden(), visible);
    if (auto* toolBar = qobject_cast<QToolBar*>(bar)) {
        QCOMPARE(int(toolBar->allowedAreas()), allowed);
        QCOMPARE(int(frame()->toolBarArea(toolBar)), area);
    } else {
        auto* dock = qobject_cast<QDockWidget*>(bar);
        QVERIFY(dock);
        QCOMPARE(int(dock->allowedAreas()), allowed);
        if (area)
            QCOMPARE(int(frame()->dockWidgetArea(dock)), area);
        else
            QVERIFY(dock->isFloating());
    }
}

void FrameLayoutTest::recentCharsLeftOfColourBox() {
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    QWidget* recent = frame()->Bar(bar::RecentChars);
    QWidget* colours = frame()->Bar(bar::ColourBox);
    QCOMPARE(recent->y(), colours->y());
    QVERIFY(recent->x() < colours->x());
    QCOMPARE(qobject_cast<QToolBar*>(recent)->actions().size(), 20);
    QCOMPARE(qobject_cast<QToolBar*>(recent)->actions().first()->data().toInt(), 28000);
}

void FrameLayoutTest::barTogglesCheckMarks_data() {
    QTest::addColumn<int>("command");
    for (int id : {59392, 59393, 31009, 31010, 31011, 31012, 31013})
        QTest::newRow(qPrintable(QString::number(id))) << id;
}

void FrameLayoutTest::barTogglesCheckMarks() {
    QFETCH(int, command);
    QWidget* bar = frame()->Bar(command);
    const bool before = !bar->isHidden();
    frame()->UpdateCommandStates();
    QCOMPARE(frame()->Action(command)->isChecked(), before);
    QVERIFY(frame()->ExecuteCommand(command));
    QCOMPARE(!bar->isHidden(), !before);
    QCOMPARE(frame()->Action(command)->isChecked(), !before);
    QVERIFY(frame()->ExecuteCommand(command));
    QCOMPARE(!bar->isHidden(), before);
}

void FrameLayoutTest::statusPanes() {
    QStringList names;
    for (QLabel* l :
         frame()->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        names << l->objectName();
    for (int id : {801, 802, 1, 2, 803})
        QVERIFY(frame()->StatusPane(id));
    // Left to right after the message area.
    QVERIFY(QTest::qWaitForWindowExposed(frame()));
    int x = -1;
    for (int id : {801, 802, 1, 2, 803}) {
        const int left = frame()->StatusPane(id)->mapTo(frame(), QPoint(0, 0)).x();
        QVERIFY2(left > x, qPrintable(QString::number(id)));
        x = left;
    }
    QVERIFY(frame()->statusBar()->minimumHeight() >= 20);
}

void FrameLayoutTest::barsContextMenu() {
    std::vector<int> plain = CommandIds(frame()->BarsContextMenu(false));
    QCOMPARE(plain, (std::vector<int>{59392, 31010, 31011, 31009, 59393}));
    QMenu* forToolbar = frame()->BarsContextMenu(true);
    std::vector<int> custom = CommandIds(forToolbar);
    QCOMPARE(custom, (std::vector<int>{59392, 31010, 31011, 31009, 59393, 30002}));
    QCOMPARE(forToolbar->actions().last()->text(), QStringLiteral("自定义(&C)..."));
    QVERIFY(forToolbar->actions().at(forToolbar->actions().size() - 2)->isSeparator());
}

void FrameLayoutTest::displayModeDropDown() {
    auto* button = qobject_cast<QToolButton*>(
        frame()->MainToolBar()->widgetForAction(frame()->Action(cmd::DisplayModeButton)));
    QVERIFY(button);
    QCOMPARE(button->menu(), frame()->CanvasMenu());
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(frame()->CanvasMenu()->title(), QStringLiteral("画布(&V)"));
    QCOMPARE(CommandIds(frame()->CanvasMenu()), (std::vector<int>{31002, 31003, 31004, 31005}));
    QCOMPARE(CommandIds(frame()->FontMenu()), (std::vector<int>{31031, 31032, 31033}));
}

void FrameLayoutTest::customisedToolbarComesBack() {
    DialogAnswer fill([](QDialog& d) {
        auto& dialog = dynamic_cast<CToolbarCustomizeDialog&>(d);
        dialog.RemoveCurrent(0); // New off the bar
        int gridRow = -1;
        for (int i = 0; i < dialog.availableList()->count(); ++i)
            if (dialog.availableList()->item(i)->text() == QStringLiteral("网格")) gridRow = i;
        dialog.AddAvailable(gridRow);
        return int(QDialog::Accepted);
    });
    QVERIFY(frame()->ExecuteCommand(cmd::CustomizeToolbar));
    std::vector<int> expected = toolbar_layout::InitialLayout();
    expected.erase(expected.begin());
    expected.insert(expected.begin() + 1, cmd::ViewGrid);
    QCOMPARE(frame()->ToolbarLayout(), expected);
    QVERIFY(profile::ReadProfileBinary(editor_->IniPath().toStdString(), "ToolBar",
                                       "Standard ToolBar Settings")
                .has_value());
    QVERIFY(editor_->Close());
    QVERIFY(editor_->Start());
    QCOMPARE(frame()->ToolbarLayout(), expected);
}

// The application owns the buttons; the frame draws every change at once:
// the layout, then the run-time buttons behind one separator, which stay
// whatever layout comes later. A button that is not in the template is dropped.
void FrameLayoutTest::toolbarShowsTheApplicationsButtons() {
    const auto onBar = [this] {
        std::vector<int> ids;
        for (QAction* a : frame()->MainToolBar()->actions())
            ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
        return ids;
    };
    CMainToolbar& toolbar = editor_->app->MainToolbar();
    toolbar.SetExtraButtons({cmd::ViewGrid});
    toolbar.SetLayout({cmd::FileOpen, 0, cmd::Options, 12345});
    QCOMPARE(frame()->ToolbarLayout(), (std::vector<int>{cmd::FileOpen, 0, cmd::Options}));
    QCOMPARE(onBar(), (std::vector<int>{cmd::FileOpen, 0, cmd::Options, 0, cmd::ViewGrid}));
    toolbar.SetLayout({cmd::FileNew});
    QCOMPARE(onBar(), (std::vector<int>{cmd::FileNew, 0, cmd::ViewGrid}));
    toolbar.SetExtraButtons({});
    QCOMPARE(onBar(), (std::vector<int>{cmd::FileNew}));
    // A stored form that does not decode changes nothing on the bar.
    QVERIFY(!toolbar.Restore(std::string("\x00\xe1\x00", 3)));
    QCOMPARE(onBar(), (std::vector<int>{cmd::FileNew}));
}

QTEST_MAIN(FrameLayoutTest)
#include "FrameLayoutTest.moc"
