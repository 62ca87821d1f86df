// Scripts in the running editor: the Script menu built from the Script
// folder, its entries, Run script and Stop, the start-up script, the caret
// moved by a script's timer, message boxes through the shell hooks, and the
// quit handler at exit.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "app/ScriptMessageBox.h"
#include "frame/MainFrame.h"
#include "gbk/Gbk.h"
#include "session/EditSession.h"

using testing_gui::Editor;
using testing_gui::FileAnswer;
using testing_gui::MessageRecorder;

namespace {

void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// What the menu shows: visible items, "-" for a separator.
QStringList MenuTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions())
        if (a->isVisible()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QAction* ShownItem(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (a->isVisible() && a->text() == text) return a;
    return nullptr;
}

// Where typing lands.
QPoint Caret(const Editor& editor) {
    const CEditSession& session = editor.app->Session();
    return QPoint(session.CaretX(), session.CaretY());
}

QMenu* ScriptMenu(const Editor& editor) {
    return editor.app->MainFrame()->findChild<QMenu*>(QStringLiteral("ScriptMenu"));
}

void OpenScriptMenu(const Editor& editor) {
    QMenu* menu = ScriptMenu(editor);
    QVERIFY(menu);
    emit menu->aboutToShow();
}

} // namespace

class ScriptEditorTest : public QObject {
    Q_OBJECT
  private slots:
    void scriptMenuListsTheFolder();
    void entryRunsAndStopEndsIt();
    void startupScriptMovesTheCaret();
    void startupScriptOffInSettings();
    void timerMovesTheCaretOfTheView();
    void typingLandsWhereTheScriptPutTheCaret();
    void runScriptCommandAsksForAFile();
    void runScriptWithAnotherExtensionCannotStartAnEngine();
    void quitHandlerRunsAtExitWithoutOwner();
    void messageBoxFlags_data();
    void messageBoxFlags();
    void enterInAScriptsBoxGivesItsDefaultButton();
    void cancelTryContinueBoxShowsItsOwnButtons();
};

void ScriptEditorTest::scriptMenuListsTheFolder() {
    Editor editor;
    QVERIFY(QDir(editor.home.path()).mkdir(QStringLiteral("Script")));
    for (const char* name : {"b.VBS", "a.js", "notes.txt", ".x.vbs"})
        WriteText(editor.home.filePath(QStringLiteral("Script/") + QLatin1String(name)), "");
    QVERIFY(editor.Start());
    OpenScriptMenu(editor);
    QCOMPARE(MenuTexts(ScriptMenu(editor)),
             (QStringList{QStringLiteral("运行脚本(&R)..."), QStringLiteral("-"),
                          QStringLiteral("&1  a.js"), QStringLiteral("&2  b.VBS")}));
    // Opening again does not pile up entries.
    OpenScriptMenu(editor);
    QCOMPARE(MenuTexts(ScriptMenu(editor)).size(), 4);
}

void ScriptEditorTest::entryRunsAndStopEndsIt() {
    Editor editor;
    QVERIFY(QDir(editor.home.path()).mkdir(QStringLiteral("Script")));
    // Script files are in the system code page.
    WriteText(
        editor.home.filePath(QStringLiteral("Script/ask.js")),
        QByteArray::fromStdString(gbk::FromUtf8(
            "if (Window.MessageBox('移动光标?', 'ask', MB_YESNO + MB_ICONQUESTION) == IDYES)\n"
            "  Window.MoveCaret(12, 7);\n")));
    QVERIFY(editor.Start());
    MessageRecorder boxes(QMessageBox::Yes);
    OpenScriptMenu(editor);
    QMenu* menu = ScriptMenu(editor);
    QAction* entry = ShownItem(menu, QStringLiteral("&1  ask.js"));
    QVERIFY(entry);
    entry->trigger();
    QCOMPARE(boxes.requests.size(), size_t(1));
    const shell::MessageRequest& box = boxes.requests[0];
    QCOMPARE(box.text, QStringLiteral("移动光标?"));
    QCOMPARE(box.caption, QStringLiteral("ask"));
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.parent, static_cast<QWidget*>(editor.app->MainFrame()));
    QCOMPARE(Caret(editor), QPoint(11, 6));

    OpenScriptMenu(editor);
    QAction* stop = ShownItem(menu, QStringLiteral("停止运行"));
    QVERIFY(stop);
    QCOMPARE(MenuTexts(menu).indexOf(QStringLiteral("停止运行")), 1);
    stop->trigger();
    QVERIFY(!editor.app->Scripting().Host().IsRunning());
    OpenScriptMenu(editor);
    QVERIFY(!ShownItem(menu, QStringLiteral("停止运行")));
}

void ScriptEditorTest::startupScriptMovesTheCaret() {
    Editor editor;
    WriteText(editor.home.filePath(QStringLiteral("AutoRun.js")), "Window.MoveCaret(10, 5);");
    QVERIFY(editor.Start());
    QCOMPARE(Caret(editor), QPoint(9, 4));
    QVERIFY(editor.app->Scripting().Host().IsRunning());
}

void ScriptEditorTest::startupScriptOffInSettings() {
    Editor editor;
    WriteText(editor.home.filePath(QStringLiteral("AutoRun.js")), "Window.MoveCaret(10, 5);");
    WriteText(editor.IniPath(), "[Options]\nRunStartupScript=0\n");
    QVERIFY(editor.Start());
    QCOMPARE(Caret(editor), QPoint(0, 0));
    QVERIFY(!editor.app->Scripting().Host().IsRunning());
}

void ScriptEditorTest::timerMovesTheCaretOfTheView() {
    Editor editor;
    WriteText(editor.home.filePath(QStringLiteral("AutoRun.js")),
              "var n = 0;\nWindow.SetTimeout(10);\n"
              "function Window::OnTimeout(id) {\n"
              "  n++; Window.MoveCaret(n, 1);\n"
              "  if (n == 5) Window.ClearTimeout(id);\n"
              "}\n");
    QVERIFY(editor.Start());
    QTRY_COMPARE(Caret(editor), QPoint(4, 0));
    QTest::qWait(60);
    QCOMPARE(Caret(editor), QPoint(4, 0));
}

void ScriptEditorTest::typingLandsWhereTheScriptPutTheCaret() {
    Editor editor;
    WriteText(editor.home.filePath(QStringLiteral("AutoRun.js")),
              "Window.MoveCaret(20, 3); Window.CaretX = 30;");
    QVERIFY(editor.Start());
    CEditSession& session = editor.app->Session();
    session.TypeBytes("A");
    QCOMPARE(int(session.Page().Byte(29, 2)), int('A'));
    QCOMPARE(Caret(editor), QPoint(30, 2));
}

void ScriptEditorTest::runScriptCommandAsksForAFile() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("chosen.js"));
    WriteText(path, "Window.CaretY = 3;");
    FileAnswer answer(path);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(30011));
    QCOMPARE(answer.requests.size(), size_t(1));
    QCOMPARE(answer.requests[0].caption, QStringLiteral("打开"));
    QCOMPARE(answer.requests[0].filter, QStringLiteral("脚本文件(*.vbs; *.js) (*.vbs *.js)"));
    QVERIFY(!answer.requests[0].save);
    QCOMPARE(Caret(editor), QPoint(0, 2));
}

void ScriptEditorTest::runScriptWithAnotherExtensionCannotStartAnEngine() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("script.txt"));
    WriteText(path, "Window.CaretY = 3;");
    FileAnswer answer(path);
    MessageRecorder boxes;
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(30011));
    QCOMPARE(boxes.requests.size(), size_t(1));
    QCOMPARE(boxes.requests[0].text, QStringLiteral("加载脚本引擎失败"));
    QCOMPARE(boxes.requests[0].caption, QStringLiteral("Cellscribe 3"));
    QCOMPARE(Caret(editor), QPoint(0, 0));
}

void ScriptEditorTest::quitHandlerRunsAtExitWithoutOwner() {
    Editor editor;
    WriteText(editor.home.filePath(QStringLiteral("AutoRun.js")),
              QByteArray::fromStdString(gbk::FromUtf8(
                  "function Application::OnQuit() { Window.MessageBox('再见', 'quit', MB_OK); }")));
    QVERIFY(editor.Start());
    MessageRecorder boxes;
    QVERIFY(editor.Close());
    QCOMPARE(boxes.requests.size(), size_t(1));
    QCOMPARE(boxes.requests[0].text, QStringLiteral("再见"));
    QCOMPARE(boxes.requests[0].parent, static_cast<QWidget*>(nullptr));
}

void ScriptEditorTest::messageBoxFlags_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("answer");
    using B = QMessageBox;
    QTest::newRow("ok") << 0 << int(B::Ok) << int(B::NoIcon) << int(B::Ok) << int(B::Ok) << 1;
    QTest::newRow("ok closed") << 0 << int(B::Ok) << int(B::NoIcon) << int(B::Ok)
                               << int(B::NoButton) << 1;
    QTest::newRow("okcancel error") << 1 + 16 << int(B::Ok | B::Cancel) << int(B::Critical)
                                    << int(B::Ok) << int(B::Cancel) << 2;
    QTest::newRow("abort retry ignore") << 2 << int(B::Abort | B::Retry | B::Ignore)
                                        << int(B::NoIcon) << int(B::Abort) << int(B::Ignore) << 5;
    QTest::newRow("yes no cancel warning") << 3 + 48 << int(B::Yes | B::No | B::Cancel)
                                           << int(B::Warning) << int(B::Yes) << int(B::No) << 7;
    QTest::newRow("yes no question")
        << 4 + 32 << int(B::Yes | B::No) << int(B::Question) << int(B::Yes) << int(B::Yes) << 6;
    QTest::newRow("retry cancel information")
        << 5 + 64 << int(B::Retry | B::Cancel) << int(B::Information) << int(B::Retry)
        << int(B::Retry) << 4;
    QTest::newRow("cancel try continue: try")
        << 6 << int(B::Cancel | B::Retry | B::Ignore) << int(B::NoIcon) << int(B::Cancel)
        << int(B::Retry) << 10;
    QTest::newRow("cancel try continue: continue")
        << 6 + 256 << int(B::Cancel | B::Retry | B::Ignore) << int(B::NoIcon) << int(B::Retry)
        << int(B::Ignore) << 11;
    QTest::newRow("yes no cancel closed") << 3 << int(B::Yes | B::No | B::Cancel) << int(B::NoIcon)
                                          << int(B::Yes) << int(B::NoButton) << 2;
    // The default button: the second or third of the box's own order, the
    // first when it has fewer.
    QTest::newRow("yes no, default no")
        << 4 + 32 + 256 << int(B::Yes | B::No) << int(B::Question) << int(B::No) << int(B::No) << 7;
    QTest::newRow("yes no cancel, default cancel")
        << 3 + 512 << int(B::Yes | B::No | B::Cancel) << int(B::NoIcon) << int(B::Cancel)
        << int(B::Cancel) << 2;
    QTest::newRow("abort retry ignore, default ignore")
        << 2 + 512 << int(B::Abort | B::Retry | B::Ignore) << int(B::NoIcon) << int(B::Ignore)
        << int(B::Ignore) << 5;
    QTest::newRow("ok cancel, a third default")
        << 1 + 512 << int(B::Ok | B::Cancel) << int(B::NoIcon) << int(B::Ok) << int(B::Ok) << 1;
}

void ScriptEditorTest::messageBoxFlags() {
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);
    QFETCH(int, pressed);
    QFETCH(int, answer);
    const shell::MessageRequest r = script_box::Request("t", "c", type, nullptr);
    QCOMPARE(int(r.buttons), buttons);
    QCOMPARE(int(r.icon), icon);
    QCOMPARE(int(r.defaultButton), defaultButton);
    QCOMPARE(script_box::Answer(QMessageBox::StandardButton(pressed), type), answer);
}

// A script's question shown in a real box: Enter gives the default it asked
// for, not the box's first button.
void ScriptEditorTest::enterInAScriptsBoxGivesItsDefaultButton() {
    bool defaultIsNo = false;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) box->grab().save(QString::fromLocal8Bit(dir) + "/script-question.png");
        QTest::keyClick(box, Qt::Key_Return);
    });
    const shell::MessageRequest r =
        script_box::Request(QStringLiteral("Delete the frame?"), QStringLiteral("c"), 4 + 32 + 256,
                            nullptr); // MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON2
    const int answer = script_box::Answer(shell::ShowMessage(r), 4 + 32 + 256);
    QCOMPARE(answer, 7); // IDNO
    QVERIFY(defaultIsNo);
}

// MB_CANCELTRYCONTINUE: the box shows 取消, 重试, 继续 and answers IDCANCEL,
// IDTRYAGAIN (10) and IDCONTINUE (11).
void ScriptEditorTest::cancelTryContinueBoxShowsItsOwnButtons() {
    const shell::MessageRequest r = script_box::Request("t", "c", 6, nullptr);
    QCOMPARE(r.buttonTexts.at(QMessageBox::Cancel), QStringLiteral("取消"));
    QCOMPARE(r.buttonTexts.at(QMessageBox::Retry), QStringLiteral("重试"));
    QCOMPARE(r.buttonTexts.at(QMessageBox::Ignore), QStringLiteral("继续"));
    QVERIFY(script_box::Request("t", "c", 2, nullptr).buttonTexts.empty());

    QStringList shown;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            shown << b->text();
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            box->grab().save(QString::fromLocal8Bit(dir) + "/script-cancel-try-continue.png");
        box->button(QMessageBox::Ignore)->click();
    });
    QCOMPARE(script_box::Answer(shell::ShowMessage(r), 6), 11);
    shown.sort();
    QStringList expected{QStringLiteral("取消"), QStringLiteral("重试"), QStringLiteral("继续")};
    expected.sort();
    QCOMPARE(shown, expected);
    QCOMPARE(script_box::Answer(QMessageBox::Retry, 6), 10);
    QCOMPARE(script_box::Answer(QMessageBox::Cancel, 6), 2);
}

QTEST_MAIN(ScriptEditorTest)
#include "ScriptEditorTest.moc"
