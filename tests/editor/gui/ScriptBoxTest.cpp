// A script's message box in the real editor keeps the way out open: a timer
// whose handler shows a box again and again is stopped by Ctrl+Break in the
// box and by the Script menu's stop command while the box is up; nothing
// else reaches the editor meanwhile, and typing works again afterwards.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

#include "GuiTestHelpers.h"
#include "ScriptGuiHelpers.h"
#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "gbk/Gbk.h"
#include "session/EditSession.h"
#include "view/CellscribeView.h"

using testing_gui::Editor;
using testing_gui::FirstRow;
using testing_gui::ScriptMenu;
using testing_gui::StopAction;
using testing_gui::When;

namespace {

// Boxes every 300 ms after the last one closes, as long as the script runs.
const char* const kTimerBoxJs = "Window.SetTimeout(300);\n"
                                "function Window::OnTimeout(id) {\n"
                                "    Window.MessageBox('tick', 'timer', 0);\n"
                                "}\n";
const char* const kTimerBoxVbs = "Window.SetTimeout 300\n"
                                 "Sub Window_OnTimeout(id)\n"
                                 "    MsgBox \"tick\", 0, \"timer\"\n"
                                 "End Sub\n";

// The script's box that is up now, or null.
QMessageBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

bool BoxIsUp() {
    return OpenBox() != nullptr;
}

} // namespace

class ScriptBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void stopKeyInTheBoxEndsTheScript_data();
    void stopKeyInTheBoxEndsTheScript();
    void stopFromTheMenuWithTheBoxOpen_data();
    void stopFromTheMenuWithTheBoxOpen();
    void onlyTheWayOutGetsThroughWhileTheBoxIsUp();
    void cancelTryContinueButtonsInTheirOrder();

  private:
    // Starts the editor with the script as Script/<name> and runs it.
    bool StartScript(Editor& editor, const QString& name, const QString& script);
    // The script has stopped: no box now, none 700 ms later (two ticks),
    // and typing reaches the page.
    void CheckStoppedAndTyping(Editor& editor);
};

bool ScriptBoxTest::StartScript(Editor& editor, const QString& name, const QString& script) {
    return testing_gui::StartScript(editor, name, script) &&
           editor.app->Scripting().Host().IsRunning();
}

void ScriptBoxTest::CheckStoppedAndTyping(Editor& editor) {
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox() == nullptr, 3000);
    QVERIFY(!editor.app->Scripting().Host().IsRunning());
    QTest::qWait(700);
    QVERIFY(OpenBox() == nullptr);
    QTest::keyClicks(editor.app->MainFrame()->View(), "ok");
    QCOMPARE(FirstRow(editor, 3), std::string("ok "));
}

void ScriptBoxTest::stopKeyInTheBoxEndsTheScript_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("asX11Gives");
    QTest::newRow("JScript") << "timer.js" << kTimerBoxJs << false;
    QTest::newRow("VBScript") << "timer.vbs" << kTimerBoxVbs << false;
    // X11 turns Ctrl+Pause into Break, which Qt delivers as key 0 with the keysym.
    QTest::newRow("JScript, Break as X11 gives it") << "timer.js" << kTimerBoxJs << true;
}

void ScriptBoxTest::stopKeyInTheBoxEndsTheScript() {
    QFETCH(QString, name);
    QFETCH(QString, script);
    QFETCH(bool, asX11Gives);
    Editor editor;
    QVERIFY(StartScript(editor, name, script));
    QString firstText;
    bool runningAtSecondBox = false, done = false;
    // A box closed with its button comes back at the next tick: the script
    // runs on. In the second one the user presses Ctrl+Break.
    When(BoxIsUp, [&] {
        firstText = OpenBox()->text();
        OpenBox()->button(QMessageBox::Ok)->click();
        When(BoxIsUp, [&] {
            runningAtSecondBox = editor.app->Scripting().Host().IsRunning();
            const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
            if (!dir.isEmpty())
                OpenBox()->grab().save(QString::fromLocal8Bit(dir) + "/script-box-" + name +
                                       ".png");
            if (asX11Gives) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::ControlModifier, 0x7f, 0xff6b, 0);
                QApplication::sendEvent(OpenBox(), &press);
            } else {
                QTest::keyClick(OpenBox(), Qt::Key_Pause, Qt::ControlModifier);
            }
            done = true;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QCOMPARE(firstText, QStringLiteral("tick"));
    QVERIFY(runningAtSecondBox);
    CheckStoppedAndTyping(editor);
}

void ScriptBoxTest::stopFromTheMenuWithTheBoxOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("script");
    QTest::newRow("JScript") << "timer.js" << kTimerBoxJs;
    QTest::newRow("VBScript") << "timer.vbs" << kTimerBoxVbs;
}

void ScriptBoxTest::stopFromTheMenuWithTheBoxOpen() {
    QFETCH(QString, name);
    QFETCH(QString, script);
    Editor editor;
    QVERIFY(StartScript(editor, name, script));
    QMenu* menu = ScriptMenu(editor);
    QVERIFY(menu);
    QAction* stop = StopAction(editor);
    QVERIFY(stop);
    bool stopShown = false, done = false;
    // The user opens the Script menu (its entries are filled as it opens)
    // and clicks its stop command, all while the box waits.
    When(BoxIsUp, [&] {
        menu->popup(editor.app->MainFrame()->mapToGlobal(QPoint(40, 40)));
        When([&] { return menu->isVisible(); }, [&] {
            stopShown = stop->isVisible();
            const QRect where = menu->actionGeometry(stop);
            QTest::mouseMove(menu, where.center());
            QTest::mouseClick(menu, Qt::LeftButton, {}, where.center());
            done = true;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QVERIFY(stopShown);
    CheckStoppedAndTyping(editor);
}

void ScriptBoxTest::onlyTheWayOutGetsThroughWhileTheBoxIsUp() {
    Editor editor;
    QVERIFY(StartScript(editor, QStringLiteral("timer.js"), kTimerBoxJs));
    QMenu* menu = ScriptMenu(editor);
    QAction* run = editor.app->MainFrame()->Action(30011);
    QVERIFY(menu && run);
    bool runTriggered = false, done = false, stillRunning = false, sameBox = false;
    std::string typed;
    connect(run, &QAction::triggered, this, [&] { runTriggered = true; });
    When(BoxIsUp, [&] {
        QMessageBox* box = OpenBox();
        // Typing into the page does nothing while the box is up.
        QTest::keyClicks(editor.app->MainFrame()->View(), "xy");
        typed = FirstRow(editor, 2);
        // Nor do the Script menu's other entries, clicked or by mnemonic.
        menu->popup(editor.app->MainFrame()->mapToGlobal(QPoint(40, 40)));
        When([&] { return menu->isVisible(); }, [&, box] {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(run).center());
            QTest::keyClick(menu, Qt::Key_R);
            stillRunning = editor.app->Scripting().Host().IsRunning();
            sameBox = OpenBox() == box;
            menu->hide();
            // The box itself still answers, and the script goes on.
            box->button(QMessageBox::Ok)->click();
            done = true;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QCOMPARE(typed, std::string("  "));
    QVERIFY(!runTriggered);
    QVERIFY(stillRunning);
    QVERIFY(sameBox);
    // The next tick's box comes; the script is stopped from outside while
    // it is up (as a new script would stop it).
    bool stopped = false, runningThen = false;
    When(BoxIsUp, [&] {
        runningThen = editor.app->Scripting().Host().IsRunning();
        editor.app->Scripting().Host().StopScript();
        stopped = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 3000);
    QVERIFY(runningThen);
    CheckStoppedAndTyping(editor);
}

// A box of type 6 (MB_CANCELTRYCONTINUE) in the editor: 取消, 重试, 继续 from
// left to right, and 继续 answers IDCONTINUE (11).
void ScriptBoxTest::cancelTryContinueButtonsInTheirOrder() {
    Editor editor;
    QStringList order;
    bool done = false;
    When(BoxIsUp, [&] {
        QList<QAbstractButton*> buttons = OpenBox()->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        for (QAbstractButton* b : buttons)
            order << b->text();
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            OpenBox()->grab().save(QString::fromLocal8Bit(dir) + "/script-box-type6.png");
        for (QAbstractButton* b : buttons)
            if (b->text() == QStringLiteral("继续")) b->click();
        done = true;
    });
    // The box comes up in the script's top-level code, inside this call.
    QVERIFY(StartScript(editor, QStringLiteral("ask.js"),
                        QStringLiteral("var r = Window.MessageBox('go on?', 'ask', 6);\n"
                                       "Window.MoveCaret(r, 1);\n")));
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QCOMPARE(order, (QStringList{QStringLiteral("取消"), QStringLiteral("重试"),
                                 QStringLiteral("继续")}));
    QTRY_COMPARE(editor.app->Session().CaretX(), 10); // IDCONTINUE, counted from 1
}

QTEST_MAIN(ScriptBoxTest)
#include "ScriptBoxTest.moc"
