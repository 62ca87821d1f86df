// A script's InputBox in the real editor: the prompt, the title and the
// default in the edit field; OK answers what the user typed, Cancel the
// empty string; Ctrl+Break in the box and the Script menu's stop end the
// script while the box is up, and typing works again afterwards.
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "GuiTestHelpers.h"
#include "ScriptGuiHelpers.h"
#include "app/AppScripting.h"
#include "app/CellscribeApp.h"
#include "app/ScriptInputBox.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "gbk/Gbk.h"
#include "session/EditSession.h"
#include "view/CellscribeView.h"

using testing_gui::Editor;
using testing_gui::FirstRow;
using testing_gui::StartScript;
using testing_gui::When;

namespace {

// Asks, then tells what it got.
const char* const kAskVbs = "n = InputBox(\"你的名字?\" & vbCrLf & \"(可以改)\", \"问候\", \"无名\")\n"
                            "MsgBox \"[\" & n & \"]\", 0, \"answer\"\n";
// Asks again and again from a timer, as long as the script runs.
const char* const kTimerAskVbs = "Window.SetTimeout 300\n"
                                 "Sub Window_OnTimeout(id)\n"
                                 "    n = InputBox(\"again?\")\n"
                                 "End Sub\n";

QDialog* OpenInputBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("ScriptInputBox") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

QMessageBox* OpenMessageBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

bool InputBoxIsUp() {
    return OpenInputBox() != nullptr;
}

QPushButton* Button(QDialog* box, QDialogButtonBox::StandardButton which) {
    auto* buttons = box->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

} // namespace

class ScriptInputBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void showsPromptTitleAndDefaultAndAnswersWhatIsTyped();
    void cancelAnswersTheEmptyString();
    void stopKeyInTheBoxEndsTheScript();
    void stopFromTheMenuWithTheBoxOpen();
    void placementFollowsTheTwipsGiven();

  private:
    void CheckStoppedAndTyping(Editor& editor);
};

void ScriptInputBoxTest::CheckStoppedAndTyping(Editor& editor) {
    QTRY_VERIFY_WITH_TIMEOUT(OpenInputBox() == nullptr, 3000);
    QVERIFY(!editor.app->Scripting().Host().IsRunning());
    QTest::qWait(700); // two ticks: no new box
    QVERIFY(OpenInputBox() == nullptr);
    QTest::keyClicks(editor.app->MainFrame()->View(), "ok");
    QCOMPARE(FirstRow(editor, 3), std::string("ok "));
}

void ScriptInputBoxTest::showsPromptTitleAndDefaultAndAnswersWhatIsTyped() {
    Editor editor;
    QString title, prompt, shownDefault, answer;
    bool fieldFocused = false, done = false;
    When(InputBoxIsUp, [&] {
        QDialog* box = OpenInputBox();
        title = box->windowTitle();
        prompt = box->findChild<QLabel*>()->text();
        auto* field = box->findChild<QLineEdit*>();
        shownDefault = field->text();
        fieldFocused = box->focusWidget() == field;
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            box->grab().save(QString::fromLocal8Bit(dir) + "/script-input-box.png");
            // The whole screen, once painted: where the box stands over the editor.
            QTest::qWait(500);
            if (QScreen* screen = QGuiApplication::primaryScreen())
                screen->grabWindow(0).save(QString::fromLocal8Bit(dir) + "/script-input-screen.png");
        }
        // The user types over the selected default, through the input method.
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("张三"));
        QApplication::sendEvent(field, &typed);
        Button(box, QDialogButtonBox::Ok)->click();
        When([] { return OpenMessageBox() != nullptr; }, [&] {
            answer = OpenMessageBox()->text();
            OpenMessageBox()->button(QMessageBox::Ok)->click();
            done = true;
        });
    });
    // The box comes up in the script's top-level code, inside this call.
    QVERIFY(StartScript(editor, QStringLiteral("ask.vbs"), kAskVbs));
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QCOMPARE(title, QStringLiteral("问候"));
    QCOMPARE(prompt, QStringLiteral("你的名字?\n(可以改)"));
    QCOMPARE(shownDefault, QStringLiteral("无名"));
    QVERIFY(fieldFocused);
    QCOMPARE(answer, QStringLiteral("[张三]"));
}

void ScriptInputBoxTest::cancelAnswersTheEmptyString() {
    Editor editor;
    QString answer;
    bool done = false;
    When(InputBoxIsUp, [&] {
        Button(OpenInputBox(), QDialogButtonBox::Cancel)->click();
        When([] { return OpenMessageBox() != nullptr; }, [&] {
            answer = OpenMessageBox()->text();
            OpenMessageBox()->button(QMessageBox::Ok)->click();
            done = true;
        });
    });
    QVERIFY(StartScript(editor, QStringLiteral("ask.vbs"), kAskVbs));
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QCOMPARE(answer, QStringLiteral("[]"));
}

void ScriptInputBoxTest::stopKeyInTheBoxEndsTheScript() {
    Editor editor;
    QVERIFY(StartScript(editor, QStringLiteral("timer.vbs"), kTimerAskVbs));
    QVERIFY(editor.app->Scripting().Host().IsRunning());
    bool runningAtSecondBox = false, done = false;
    // OK brings the next box at the next tick; in the second one the user
    // presses Ctrl+Break in the edit field.
    When(InputBoxIsUp, [&] {
        Button(OpenInputBox(), QDialogButtonBox::Ok)->click();
        When(InputBoxIsUp, [&] {
            runningAtSecondBox = editor.app->Scripting().Host().IsRunning();
            QTest::keyClick(OpenInputBox()->findChild<QLineEdit*>(), Qt::Key_Pause,
                            Qt::ControlModifier);
            done = true;
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 8000);
    QVERIFY(runningAtSecondBox);
    CheckStoppedAndTyping(editor);
}

void ScriptInputBoxTest::stopFromTheMenuWithTheBoxOpen() {
    Editor editor;
    QVERIFY(StartScript(editor, QStringLiteral("timer.vbs"), kTimerAskVbs));
    QMenu* menu = testing_gui::ScriptMenu(editor);
    QAction* stop = testing_gui::StopAction(editor);
    QVERIFY(menu && stop);
    bool stopShown = false, done = false;
    When(InputBoxIsUp, [&] {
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

void ScriptInputBoxTest::placementFollowsTheTwipsGiven() {
    const QRect screen(100, 50, 1200, 900);
    const QSize box(300, 150);
    script::InputBoxRequest request;
    // Not given: centred across, a third of the way down.
    QCOMPARE(CScriptInputBox::Placement(request, box, screen, 96.0), QPoint(550, 300));
    // 1440 twips are an inch: 96 pixels at 96 dots per inch, 144 at 144.
    request.x = 1440;
    request.y = 720;
    QCOMPARE(CScriptInputBox::Placement(request, box, screen, 96.0), QPoint(196, 98));
    QCOMPARE(CScriptInputBox::Placement(request, box, screen, 144.0), QPoint(244, 122));
    request.x.reset();
    QCOMPARE(CScriptInputBox::Placement(request, box, screen, 96.0), QPoint(550, 98));
}

QTEST_MAIN(ScriptInputBoxTest)
#include "ScriptInputBoxTest.moc"
