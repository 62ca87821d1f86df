// Deleting frames from the Animation menu: the one question for frames that
// hold content, its "do not ask again" box and the option behind it, the
// real message box, and Ctrl+Z bringing the frames back.
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/AnimateList.h"
#include "frame/MainFrame.h"
#include "lang/StringIds.h"
#include <QListWidget>
#include "shell/OptionsDialog.h"
#include "shell/OptionsPage.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "shell/ShellHooks.h"

using namespace testing_gui;

namespace {

// Four frames; with `content` frame 2 holds a letter, the others are blank.
void MakeFrames(CCellscribeDoc& doc, bool content) {
    DocumentOptions options;
    options.pageWidth = 20;
    options.pageHeight = 6;
    doc.NewDocument(options);
    doc.InsertFrames(3, true, false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).timing = i + 1;
    if (content) doc.Page(2).SetByte(3, 1, 'Q');
    doc.ShowFrame(2);
    doc.SetModifiedFlag(false);
}

std::string Timings(const CCellscribeDoc& doc) {
    std::string s;
    for (int i = 0; i < doc.FrameCount(); ++i)
        s += std::to_string(doc.Page(i).timing);
    return s;
}

int StoredConfirm(const Editor& editor) {
    profile::CProfile p;
    if (!p.Load(editor.IniPath().toStdString())) return -1;
    return p.GetInt("Options", "ConfirmFrameDelete", -1);
}

// Answers message boxes with `answer`, ticking the check box when asked to.
class TickingAnswer {
  public:
    TickingAnswer(QMessageBox::StandardButton answer, bool tick) {
        previous_ = shell::SetMessageHook([this, answer, tick](const shell::MessageRequest& r) {
            requests.push_back(r);
            if (r.checked) *r.checked = tick;
            return answer;
        });
    }
    ~TickingAnswer() { shell::SetMessageHook(previous_); }
    std::vector<shell::MessageRequest> requests;

  private:
    shell::MessageHook previous_;
};

} // namespace

class FrameDeleteConfirmTest : public QObject {
    Q_OBJECT
  private slots:
    void deletionAsksOnceForContent_data();
    void deletionAsksOnceForContent();
    void theRealBoxTicksAndDeletes();
    void undoBringsTheFrameBackAndRedoDeletesIt();
    void theOptionsPageShowsTheOption();
};

void FrameDeleteConfirmTest::deletionAsksOnceForContent_data() {
    QTest::addColumn<bool>("content");
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<int>("optionAfter");
    QTest::newRow("a blank frame goes unasked")
        << false << 1 << int(QMessageBox::No) << false << false << true << 1;
    QTest::newRow("content, yes") << true << 1 << int(QMessageBox::Yes) << false << true << true
                                  << 1;
    QTest::newRow("content, no") << true << 1 << int(QMessageBox::No) << false << true << false
                                 << 1;
    QTest::newRow("yes with the box ticked stops asking")
        << true << 1 << int(QMessageBox::Yes) << true << true << true << 0;
    QTest::newRow("no with the box ticked asks again")
        << true << 1 << int(QMessageBox::No) << true << true << false << 1;
    QTest::newRow("asking turned off")
        << true << 0 << int(QMessageBox::No) << false << false << true << 0;
}

void FrameDeleteConfirmTest::deletionAsksOnceForContent() {
    QFETCH(bool, content);
    QFETCH(int, option);
    QFETCH(int, answer);
    QFETCH(bool, tick);
    QFETCH(bool, asked);
    QFETCH(bool, deleted);
    QFETCH(int, optionAfter);
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeFrames(doc, content);
    editor.app->Options().SetInt("ConfirmFrameDelete", option);
    CMainFrame* frame = editor.app->MainFrame();
    QVERIFY(frame->ExecuteCommand(cmd::ViewAnimationBar));
    CAnimateList* list = frame->AnimateList();
    QTRY_VERIFY(list->RowHeight() > 0);
    list->SelectOnly(1);
    // Frames 1 to 3 selected: one question for all of them.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      list->RowRect(3).center());
    QCOMPARE(frame->SelectedFrames(), (std::vector<int>{1, 2, 3}));

    TickingAnswer answers(static_cast<QMessageBox::StandardButton>(answer), tick);
    QVERIFY(frame->ExecuteCommand(cmd::DeleteFrames));
    QCOMPARE(int(answers.requests.size()), asked ? 1 : 0);
    if (asked) {
        const shell::MessageRequest& r = answers.requests[0];
        QCOMPARE(r.text,
                 QStringLiteral("所选的帧含有内容。确实要删除这 3 帧吗？（删除之后可以撤消。）"));
        QCOMPARE(r.checkText, QStringLiteral("不再询问(&D)"));
        QCOMPARE(r.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(r.icon, QMessageBox::Question);
    }
    QCOMPARE(Timings(doc), std::string(deleted ? "1" : "1234"));
    QCOMPARE(editor.app->Options()->ConfirmFrameDelete, optionAfter);
    if (tick && deleted) QCOMPARE(StoredConfirm(editor), 0);
    if (!tick) QVERIFY(StoredConfirm(editor) != 0);
    doc.SetModifiedFlag(false);
}

void FrameDeleteConfirmTest::theRealBoxTicksAndDeletes() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeFrames(doc, true);
    CMainFrame* frame = editor.app->MainFrame();
    // No hook: the box the user sees, answered by finding its widgets.
    QString seenText, seenCheck;
    bool clicked = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || clicked) return;
        seenText = box->text();
        if (QCheckBox* check = box->checkBox()) {
            seenCheck = check->text();
            check->setChecked(true);
        }
        clicked = true;
        box->button(QMessageBox::Yes)->click();
    });
    poll.start();
    QVERIFY(frame->ExecuteCommand(cmd::DeleteFrames));
    poll.stop();
    QVERIFY(clicked);
    QVERIFY(seenText.contains(QStringLiteral("确实要删除这 1 帧吗")));
    QCOMPARE(seenCheck, QStringLiteral("不再询问(&D)"));
    QCOMPARE(Timings(doc), std::string("124"));
    QCOMPARE(editor.app->Options()->ConfirmFrameDelete, 0);
    QCOMPARE(StoredConfirm(editor), 0);

    // Asked no more: the next deletion of content goes at once.
    doc.CurrentPage().SetByte(0, 0, 'Z');
    MessageRecorder none(QMessageBox::No);
    QVERIFY(frame->ExecuteCommand(cmd::DeleteFrames));
    QCOMPARE(int(none.requests.size()), 0);
    QCOMPARE(doc.FrameCount(), 2);
    doc.SetModifiedFlag(false);
}

void FrameDeleteConfirmTest::undoBringsTheFrameBackAndRedoDeletesIt() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    MakeFrames(doc, true);
    CMainFrame* frame = editor.app->MainFrame();
    QVERIFY(frame->ExecuteCommand(cmd::ViewAnimationBar));
    MessageRecorder yes(QMessageBox::Yes);
    QVERIFY(frame->ExecuteCommand(cmd::DeleteFrames));
    QCOMPARE(Timings(doc), std::string("124"));
    QVERIFY(doc.IsModified());

    QVERIFY(frame->ExecuteCommand(cmd::EditUndo));
    QCOMPARE(Timings(doc), std::string("1234"));
    QCOMPARE(doc.CurrentFrame(), 2);
    QCOMPARE(doc.CurrentPage().Byte(3, 1), std::uint8_t('Q'));
    QCOMPARE(frame->SelectedFrames(), std::vector<int>{2});
    QVERIFY(!doc.IsModified());
    QVERIFY(frame->ExecuteCommand(cmd::EditRedo));
    QCOMPARE(Timings(doc), std::string("124"));
    QCOMPARE(int(yes.requests.size()), 1); // redo asks nothing
    doc.SetModifiedFlag(false);
}

void FrameDeleteConfirmTest::theOptionsPageShowsTheOption() {
    Editor editor;
    QVERIFY(editor.Start());
    bool seen = false;
    QString text;
    const shell::DialogHook previous = shell::SetDialogHook([&](QDialog& d) {
        auto* dialog = qobject_cast<COptionsDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        // Pages are made when first shown.
        for (int i = 0; i < dialog->PageList()->count(); ++i) {
            dialog->SelectPage(i);
            COptionsPage* page = dialog->Page(i);
            if (!page || page->objectName() != QStringLiteral("Dialog%1").arg(dlg::AnimationPage))
                continue;
            auto* check = page->findChild<QCheckBox*>(
                QStringLiteral("Control%1").arg(dlg::ConfirmFrameDeleteCheck));
            if (!check) continue;
            seen = check->isChecked();
            text = check->text();
            check->setChecked(false);
        }
        dialog->accept();
        return dialog->result();
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::Options));
    shell::SetDialogHook(previous);
    QVERIFY(seen);
    QCOMPARE(text, QStringLiteral("删除含有内容的帧之前询问(&A)"));
    QCOMPARE(editor.app->Options()->ConfirmFrameDelete, 0);
    QCOMPARE(StoredConfirm(editor), 0);
}

QTEST_MAIN(FrameDeleteConfirmTest)
#include "FrameDeleteConfirmTest.moc"
