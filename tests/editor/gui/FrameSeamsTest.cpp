// What later features plug into, seen from the frame: commands added to a
// runtime range show up in the menus, a second string table retranslates
// the window and open dialogs, the keymap moves a shortcut, and a key that
// is a disabled command's shortcut never becomes typing.
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "command/ShortcutKey.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "page/AnsiPage.h"
#include "shell/InsertFramesDialog.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

QMenu* SubmenuStartingWith(QWidget* root, int firstCommand) {
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        if (!actions.isEmpty() && actions.first()->data().toInt() == firstCommand) return menu;
    }
    return nullptr;
}

std::vector<int> VisibleIds(const QMenu* menu) {
    std::vector<int> ids;
    for (QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible()) ids.push_back(a->data().toInt());
    return ids;
}

// Sends a key as a keyboard layout delivers it, bypassing the shortcut map:
// the way a key reaches the view when its command's action is disabled.
void SendKey(QWidget* w, Qt::Key key, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

} // namespace

class FrameSeamsTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void rangeCommandsAppearInTheMenu();
    void secondStringTableRetranslates();
    void keymapChangeMovesTheShortcut();
    void disabledShortcutIsNotTyped_data();
    void disabledShortcutIsNotTyped();
    void enabledShortcutRunsItsCommandOnly();

  private:
    Editor* editor_ = nullptr;
    CMainFrame* frame() { return editor_->app->MainFrame(); }
};

void FrameSeamsTest::init() {
    editor_ = new Editor;
    QVERIFY(editor_->Start());
}

void FrameSeamsTest::cleanup() {
    lang::ResetCurrent();
    editor_->Stop();
    delete editor_;
    editor_ = nullptr;
}

void FrameSeamsTest::rangeCommandsAppearInTheMenu() {
    // The language range, which the application serves: commands described
    // in it show up in the Language menu.
    CCommandRegistry& commands = frame()->Commands();
    QVERIFY(commands.InRange(range::LanguageFirst));
    QVERIFY2(!commands.RegisterRange(range::LanguageFirst, range::LanguageLast, [](int) {}),
             "a range has one owner");
    for (int i : {0, 1}) {
        CommandInfo info;
        info.id = range::LanguageFirst + i;
        info.text = i == 0 ? "English" : "日本語";
        commands.Describe(info);
    }
    QMenu* languages = SubmenuStartingWith(frame()->menuBar(), cmd::DefaultLanguage);
    QVERIFY(languages);
    const std::vector<int> expected = {cmd::DefaultLanguage, range::LanguageFirst,
                                       range::LanguageFirst + 1};
    QCOMPARE(VisibleIds(languages), expected);
    QAction* second = frame()->Action(range::LanguageFirst + 1);
    QVERIFY(second);
    QCOMPARE(second->text(), QStringLiteral("日本語"));
    frame()->UpdateCommandStates();
    QVERIFY(second->isEnabled());

    // The list read again without the files: the entries go, the separator too.
    commands.ForgetIn(range::LanguageFirst, range::LanguageLast);
    QCOMPARE(VisibleIds(languages), std::vector<int>{cmd::DefaultLanguage});
    QVERIFY(!frame()->Action(range::LanguageFirst));
}

void FrameSeamsTest::secondStringTableRetranslates() {
    CInsertFramesDialog dialog(frame());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("插入新的帧"));
    QAction* fileMenu = frame()->menuBar()->actions().at(0);
    QCOMPARE(fileMenu->text(), QStringLiteral("文件(&F)"));
    QAction* newAction = frame()->Action(cmd::FileNew);
    QCOMPARE(newAction->toolTip(), QStringLiteral("新建"));

    CStringTable english;
    english.SetPopup(cmd::FileNew, "&File");
    english.SetMenu(cmd::FileNew, "&New");
    english.SetString(cmd::FileNew, "Create a document\nNew");
    english.SetString(str::BarMain, "Standard");
    english.SetDialog(dlg::InsertFrames, CStringTable::kTitle, "Insert frames");
    english.SetDialog(dlg::InsertFrames, dlg::InsertAfter, "&After the current frame");
    lang::SetCurrent(english);

    QCOMPARE(fileMenu->text(), QStringLiteral("&File"));
    QCOMPARE(newAction->text(), QStringLiteral("&New\tCtrl+N"));
    QCOMPARE(newAction->toolTip(), QStringLiteral("New"));
    QCOMPARE(frame()->MainToolBar()->windowTitle(), QStringLiteral("Standard"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert frames"));
    QCOMPARE(dialog.afterButton()->text(), QStringLiteral("&After the current frame"));
    // What the table lacks stays built in.
    QCOMPARE(dialog.beforeButton()->text(), QStringLiteral("在当前帧之前(&B)"));
    QCOMPARE(frame()->Action(cmd::FileOpen)->text(), QStringLiteral("打开(&O)...\tCtrl+O"));

    lang::ResetCurrent();
    QCOMPARE(fileMenu->text(), QStringLiteral("文件(&F)"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("插入新的帧"));
}

void FrameSeamsTest::keymapChangeMovesTheShortcut() {
    int runs = 0;
    frame()->Commands().Register(cmd::FileNew, [&] { ++runs; });
    QVERIFY(QTest::qWaitForWindowActive(frame()));
    QCOMPARE(frame()->Action(cmd::FileNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));

    frame()->Keymap().Assign(cmd::FileNew, Ctrl('M'));
    QCOMPARE(frame()->Action(cmd::FileNew)->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    QTest::keyClick(frame()->View(), Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    // The old key runs nothing any more.
    QTest::keyClick(frame()->View(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    QCOMPARE(frame()->Action(cmd::FileNew)->data().toInt(), cmd::FileNew);
}

void FrameSeamsTest::disabledShortcutIsNotTyped_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Ctrl+C copy") << cmd::EditCopy << int(Qt::Key_C) << QStringLiteral("\x03");
    QTest::newRow("Ctrl+V paste") << cmd::EditPaste << int(Qt::Key_V) << QStringLiteral("\x16");
    QTest::newRow("Ctrl+X cut") << cmd::EditCut << int(Qt::Key_X) << QStringLiteral("\x18");
    QTest::newRow("Ctrl+A select all")
        << cmd::EditSelectAll << int(Qt::Key_A) << QStringLiteral("\x01");
    QTest::newRow("Ctrl+L clear") << cmd::EditClearAll << int(Qt::Key_L) << QStringLiteral("\x0c");
}

void FrameSeamsTest::disabledShortcutIsNotTyped() {
    QFETCH(int, command);
    QFETCH(int, key);
    QFETCH(QString, text);
    // Disabled here, whatever the command does once it is built.
    int runs = 0;
    frame()->Commands().Register(
        command, [&runs] { ++runs; },
        [] {
            return CommandState{false, false, false, false};
        });
    frame()->UpdateCommandStates();
    QVERIFY(frame()->Action(command));
    QVERIFY(!frame()->Action(command)->isEnabled());
    CCellscribeView* view = frame()->View();
    CAnsiPage& page = editor_->app->Document().CurrentPage();
    SendKey(view, Qt::Key(key), Qt::ControlModifier, text);
    QCOMPARE(int(page.Byte(0, 0)), int(' '));
    QCOMPARE(view->Session().CaretX(), 0);
    QVERIFY(!editor_->app->Document().IsModified());
    QCOMPARE(runs, 0);

    // A control character that is no shortcut is still stored.
    SendKey(view, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
    QCOMPARE(int(page.Byte(0, 0)), 0x11);
}

void FrameSeamsTest::enabledShortcutRunsItsCommandOnly() {
    int runs = 0;
    frame()->Commands().Register(cmd::EditCopy, [&runs] { ++runs; });
    frame()->UpdateCommandStates();
    QVERIFY(QTest::qWaitForWindowActive(frame()));
    CCellscribeView* view = frame()->View();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(runs, 1);
    QCOMPARE(int(editor_->app->Document().CurrentPage().Byte(0, 0)), int(' '));
    QCOMPARE(view->Session().CaretX(), 0);
}

QTEST_MAIN(FrameSeamsTest)
#include "FrameSeamsTest.moc"
