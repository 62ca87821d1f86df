// The document commands' dialogs and the save prompt, answered through the
// shell hooks.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "shell/DocPropertiesDialog.h"
#include "shell/FramePropertiesDialog.h"
#include "shell/InsertFramesDialog.h"
#include "shell/ShellHooks.h"

using namespace testing_gui;

class DialogDocumentTest : public QObject {
    Q_OBJECT
  private slots:
    void savePrompt_data();
    void savePrompt();
    void failedSaveKeepsWindowOpen();
    void failedOpenNamesFileAndReason();
    void saveAsUsesDialogTexts();
    void insertFramesRemembersValues();
    void insertFramesDefaults();
    void documentPropertiesApply();
    void documentPropertiesChangeTheCodePage();
    void moreButtonTogglesFields();
    void framePropertiesSetTiming();
    void navigationEnabling_data();
    void navigationEnabling();
};

void DialogDocumentTest::savePrompt_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("yes saves, then closes") << int(QMessageBox::Yes) << true << true;
    QTest::newRow("no closes without saving") << int(QMessageBox::No) << true << false;
    QTest::newRow("cancel keeps the editor") << int(QMessageBox::Cancel) << false << false;
}

void DialogDocumentTest::savePrompt() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    Editor editor;
    QVERIFY(editor.Start());
    const QString target = editor.home.filePath(QStringLiteral("out.ans"));
    editor.app->Document().CurrentPage().SetByte(0, 0, 'Q');
    editor.app->Document().SetModifiedFlag(true);
    MessageRecorder messages(static_cast<QMessageBox::StandardButton>(answer));
    FileAnswer file(target);
    QCOMPARE(editor.app->MainFrame()->close(), closed);
    QCOMPARE(int(messages.requests.size()), 1);
    QCOMPARE(messages.requests[0].text, QStringLiteral("将改动保存到 无标题？"));
    QCOMPARE(messages.requests[0].buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(QFile::exists(target), saved);
    if (saved) {
        const QByteArray bytes = ReadFile(target);
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>"));
        QVERIFY(bytes.contains("<![CDATA[\r\nQ"));
    }
    if (!closed) editor.app->Document().SetModifiedFlag(false);
    editor.Stop();
}

void DialogDocumentTest::failedSaveKeepsWindowOpen() {
    Editor editor;
    QVERIFY(editor.Start());
    editor.app->Document().SetModifiedFlag(true);
    MessageRecorder messages(QMessageBox::Yes);
    // A folder that does not exist cannot take the file.
    FileAnswer file(editor.home.filePath(QStringLiteral("no/such/folder/x.ans")));
    QVERIFY(!editor.app->MainFrame()->close());
    QCOMPARE(int(messages.requests.size()), 2);
    // The message names the file and why it failed, in the interface language.
    QCOMPARE(messages.requests[1].text, QStringLiteral("无法保存文件 %1：文件或文件夹不存在。")
                                            .arg(QDir::toNativeSeparators(editor.home.filePath(
                                                QStringLiteral("no/such/folder/x.ans")))));
    QCOMPARE(messages.requests[1].caption, QStringLiteral("Cellscribe 3"));
    QCOMPARE(messages.requests[1].icon, QMessageBox::Critical);
    QVERIFY(editor.app->Document().IsModified());
    editor.app->Document().SetModifiedFlag(false);
}

void DialogDocumentTest::failedOpenNamesFileAndReason() {
    Editor editor;
    QVERIFY(editor.Start());
    MessageRecorder messages(QMessageBox::Ok);
    const QString missing = editor.home.filePath(QStringLiteral("missing.ans"));
    QVERIFY(!editor.app->OpenDocumentFile(missing));
    QVERIFY(QDir(editor.home.path()).mkdir(QStringLiteral("folder.ans")));
    QVERIFY(!editor.app->OpenDocumentFile(editor.home.filePath(QStringLiteral("folder.ans"))));
    QCOMPARE(int(messages.requests.size()), 2);
    QCOMPARE(messages.requests[0].text, QStringLiteral("无法打开文件 %1：文件或文件夹不存在。")
                                            .arg(QDir::toNativeSeparators(missing)));
    QVERIFY(messages.requests[1].text.endsWith(QStringLiteral("：这是一个文件夹。")));
    QCOMPARE(messages.requests[0].caption, QStringLiteral("Cellscribe 3"));
}

void DialogDocumentTest::saveAsUsesDialogTexts() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString target = editor.home.filePath(QStringLiteral("named.txt"));
    FileAnswer file(target);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    QCOMPARE(int(file.requests.size()), 1);
    QCOMPARE(file.requests[0].caption, QStringLiteral("保存为"));
    QCOMPARE(file.requests[0].defaultSuffix, QStringLiteral("ans"));
    QVERIFY(file.requests[0].filter.startsWith(QStringLiteral("Cellscribe文档(*.ans *.ced)")));
    QVERIFY(file.requests[0].filter.contains(QStringLiteral("所有文件(*)")));
    // Whatever the name, the content is a document.
    QVERIFY(ReadFile(target).contains("<AnsiDocument>"));
    QCOMPARE(editor.app->MainFrame()->windowTitle(), QStringLiteral("named.txt[*] - Cellscribe"));
    QCOMPARE(editor.app->RecentFiles().Size(), 1);

    FileAnswer open(target);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileOpen));
    QCOMPARE(open.requests[0].caption, QStringLiteral("打开"));
    QCOMPARE(open.requests[0].save, false);
}

void DialogDocumentTest::insertFramesRemembersValues() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    {
        DialogAnswer fill([](QDialog& d) {
            auto& dialog = dynamic_cast<CInsertFramesDialog&>(d);
            dialog.countBox()->setValue(3);
            dialog.beforeButton()->setChecked(true);
            dialog.copyBox()->setChecked(false);
            return int(QDialog::Accepted);
        });
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::InsertFrames));
    }
    QCOMPARE(doc.FrameCount(), 4);
    QCOMPARE(doc.CurrentFrame(), 3); // inserted before: the same page stays current
    const std::string ini = editor.IniPath().toStdString();
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "InsertFrame.PageCount", -1), 3);
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "InsertFrame.InsertDirection", -1), 0);
    QCOMPARE(profile::ReadProfileInt(ini, "Dialog", "InsertFrame.CopyContent", -1), 0);

    // The next opening starts from those values; cancelling changes nothing.
    int shownCount = 0, shownDirection = -1, shownCopy = -1;
    DialogAnswer look([&](QDialog& d) {
        auto& dialog = dynamic_cast<CInsertFramesDialog&>(d);
        shownCount = dialog.PageCount();
        shownDirection = dialog.InsertDirection();
        shownCopy = dialog.CopyContent();
        return int(QDialog::Rejected);
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::InsertFrames));
    QCOMPARE(shownCount, 3);
    QCOMPARE(shownDirection, 0);
    QCOMPARE(shownCopy, 0);
    QCOMPARE(doc.FrameCount(), 4);
    doc.SetModifiedFlag(false);
}

void DialogDocumentTest::insertFramesDefaults() {
    Editor editor;
    QVERIFY(editor.Start());
    int shownCount = 0, shownDirection = -1, shownCopy = -1;
    DialogAnswer look([&](QDialog& d) {
        auto& dialog = dynamic_cast<CInsertFramesDialog&>(d);
        shownCount = dialog.PageCount();
        shownDirection = dialog.InsertDirection();
        shownCopy = dialog.CopyContent();
        return int(QDialog::Accepted);
    });
    editor.app->Document().CurrentPage().SetByte(0, 0, 'Z');
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::InsertFrames));
    QCOMPARE(shownCount, 1);
    QCOMPARE(shownDirection, 1);
    QCOMPARE(shownCopy, 1);
    QCOMPARE(editor.app->Document().FrameCount(), 2);
    QCOMPARE(int(editor.app->Document().Page(1).Byte(0, 0)), int('Z'));
    editor.app->Document().SetModifiedFlag(false);
}

void DialogDocumentTest::documentPropertiesApply() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    bool startedWithSize = false;
    DialogAnswer fill([&](QDialog& d) {
        auto& dialog = dynamic_cast<CDocPropertiesDialog&>(d);
        startedWithSize = dialog.PageWidth() == 80 && dialog.PageHeight() == 24;
        dialog.authorEdit()->setText(QStringLiteral("作者<&>"));
        dialog.ToggleMore();
        dialog.keywordsEdit()->setText(QStringLiteral("kw"));
        dialog.commentEdit()->setPlainText(QStringLiteral("line1\nline2"));
        dialog.widthBox()->setValue(40);
        dialog.heightBox()->setValue(10);
        return int(QDialog::Accepted);
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::DocProperties));
    QVERIFY(startedWithSize);
    QCOMPARE(doc.author, std::string("\xd7\xf7\xd5\xdf<&>"));
    QCOMPARE(doc.keywords, std::string("kw"));
    QCOMPARE(doc.comment, std::string("line1\r\nline2"));
    QCOMPARE(doc.PageWidth(), 40);
    QCOMPARE(doc.PageHeight(), 10);
    QCOMPARE(doc.CurrentPage().Width(), 40);
    QVERIFY(doc.IsModified());
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
}

void DialogDocumentTest::documentPropertiesChangeTheCodePage() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    // 中 has no CP437 form; ─ (A9 A4) becomes C4 and a blank.
    doc.CurrentPage().SetByte(0, 0, 0xD6);
    doc.CurrentPage().SetByte(1, 0, 0xD0);
    doc.CurrentPage().SetByte(2, 0, 0xA9);
    doc.CurrentPage().SetByte(3, 0, 0xA4);
    QString told;
    const shell::MessageHook previous = shell::SetMessageHook([&](const shell::MessageRequest& request) {
        told = request.text;
        return QMessageBox::Ok;
    });
    QString shownCodePage;
    DialogAnswer fill([&](QDialog& d) {
        auto& dialog = dynamic_cast<CDocPropertiesDialog&>(d);
        shownCodePage = dialog.codePageBox()->currentText();
        dialog.codePageBox()->setCurrentIndex(dialog.codePageBox()->findData(437));
        dialog.sauceTitleEdit()->setText(QStringLiteral("Harbour"));
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) dialog.grab().save(QString::fromLocal8Bit(dir) + "/doc-properties.png");
        return int(QDialog::Accepted);
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::DocProperties));
    shell::SetMessageHook(previous);
    QCOMPARE(shownCodePage, QStringLiteral("GBK (936)"));
    QCOMPARE(doc.CodePage(), 437);
    QCOMPARE(int(doc.CurrentPage().Byte(0, 0)), int('?'));
    QCOMPARE(int(doc.CurrentPage().Byte(2, 0)), 0xC4);
    QVERIFY2(told.contains(QLatin1String("1")), qPrintable(told));
    QCOMPARE(doc.SauceTitle(), std::string("Harbour"));
    QLabel* pane = editor.app->MainFrame()->findChild<QLabel*>(QStringLiteral("Pane804"));
    QVERIFY(pane);
    QCOMPARE(pane->text(), QStringLiteral("CP437"));
    doc.SetModifiedFlag(false);
}

void DialogDocumentTest::moreButtonTogglesFields() {
    CDocPropertiesDialog dialog;
    QCOMPARE(dialog.moreButton()->text(), QStringLiteral("更多&>>"));
    QVERIFY(!dialog.keywordsEdit()->isEnabled());
    QVERIFY(!dialog.commentEdit()->isEnabled());
    dialog.show();
    const int small = dialog.sizeHint().height();
    dialog.moreButton()->click();
    QCOMPARE(dialog.moreButton()->text(), QStringLiteral("&<<更少"));
    QVERIFY(dialog.keywordsEdit()->isEnabled());
    QVERIFY(dialog.commentEdit()->isEnabled());
    QVERIFY(dialog.sizeHint().height() >= small + CDocPropertiesDialog::kMoreHeight);
    dialog.moreButton()->click();
    QCOMPARE(dialog.moreButton()->text(), QStringLiteral("更多&>>"));
    QVERIFY(!dialog.commentEdit()->isEnabled());
    QCOMPARE(dialog.sizeHint().height(), small);
}

void DialogDocumentTest::framePropertiesSetTiming() {
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    QVERIFY(doc.InsertFrames(2, true, false));
    int shown = -1, maximum = -1;
    DialogAnswer fill([&](QDialog& d) -> int {
        auto& dialog = dynamic_cast<CFramePropertiesDialog&>(d);
        shown = dialog.Timing();
        maximum = dialog.timingBox()->maximum();
        dialog.timingBox()->setValue(7);
        return int(QDialog::Accepted);
    });
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FrameProperties));
    QCOMPARE(shown, 1);
    QCOMPARE(maximum, 50);
    QCOMPARE(doc.Page(doc.CurrentFrame()).timing, 7);
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
}

void DialogDocumentTest::navigationEnabling_data() {
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("currentAfter");
    QTest::newRow("first on frame 0") << 3 << 0 << cmd::FirstFrame << false << 0;
    QTest::newRow("first on frame 2") << 3 << 2 << cmd::FirstFrame << true << 0;
    QTest::newRow("previous on frame 1") << 3 << 1 << cmd::PreviousFrame << true << 0;
    QTest::newRow("next on last frame") << 3 << 2 << cmd::NextFrame << false << 2;
    QTest::newRow("next on frame 0") << 3 << 0 << cmd::NextFrame << true << 1;
    QTest::newRow("last on frame 0") << 3 << 0 << cmd::LastFrame << true << 2;
    QTest::newRow("delete with one frame") << 1 << 0 << cmd::DeleteFrames << false << 0;
    QTest::newRow("copy from previous on 0") << 2 << 0 << cmd::CopyFromPrevious << false << 0;
    QTest::newRow("copy from next on last") << 2 << 1 << cmd::CopyFromNext << false << 1;
    QTest::newRow("preview with one frame") << 1 << 0 << cmd::Preview << false << 0;
    QTest::newRow("preview returns to its frame") << 3 << 1 << cmd::Preview << true << 1;
}

void DialogDocumentTest::navigationEnabling() {
    QFETCH(int, frames);
    QFETCH(int, current);
    QFETCH(int, command);
    QFETCH(bool, enabled);
    QFETCH(int, currentAfter);
    Editor editor;
    QVERIFY(editor.Start());
    CCellscribeDoc& doc = editor.app->Document();
    if (frames > 1) QVERIFY(doc.InsertFrames(frames - 1, true, false));
    doc.SwitchToFrame(current, true, true);
    CMainFrame* frame = editor.app->MainFrame();
    frame->UpdateCommandStates();
    QCOMPARE(frame->Action(command)->isEnabled(), enabled);
    QCOMPARE(frame->ExecuteCommand(command), enabled);
    QCOMPARE(doc.CurrentFrame(), currentAfter);
    doc.SetModifiedFlag(false);
    for (int i = 0; i < doc.FrameCount(); ++i)
        doc.Page(i).MarkSaved(false);
}

QTEST_MAIN(DialogDocumentTest)
#include "DialogDocumentTest.moc"
