// Save keeps the kind of file the user opened; Save As offers both kinds;
// the title marks unsaved changes; the status bar tells what an open dropped.
// Every question is answered through the shell hooks, and the bytes written
// are checked.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "view/CellscribeView.h"
#include "session/EditSession.h"
#include "shell/FileDialogs.h"

using namespace testing_gui;

namespace {
const QByteArray kPlainAnsi = "\x1b[1;31mRed\x1b[m plain\r\nsecond\r\n";
const QByteArray kXmlStart = "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Types one letter at the top left, as the keyboard would.
void TypeAtOrigin(Editor& editor, const char* letter) {
    editor.app->Session().SetCaretPosition(0, 0);
    editor.app->Session().TypeBytes(letter);
}

bool IsDocumentFile(const QByteArray& bytes) {
    return bytes.startsWith(kXmlStart);
}
} // namespace

class FileSaveTest : public QObject {
    Q_OBJECT
  private slots:
    void saveAsksOnceForAnsiText_data();
    void saveAsksOnceForAnsiText();
    void cancelledQuestionWritesNothing();
    void documentStaysDocument();
    void saveAsOffersBothKinds_data();
    void saveAsOffersBothKinds();
    void documentFilterFindsTheExample();
    void titleMarksUnsavedChanges();
    void titleMarkFollowsKeysAndUndoAtOnce();
    void statusBarTellsWhatTheOpenDropped_data();
    void statusBarTellsWhatTheOpenDropped();
    void realQuestionShowsItsButtons();
    void saveOverAReadOnlyFileSaysWhy();
    void statusMessageBelongsToItsDocument();
    void folderArgumentLeavesTheEditorOpen();
    void ownerlessMessageIsCentredOverTheEditor();
};

void FileSaveTest::saveAsksOnceForAnsiText_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("document");
    QTest::newRow("keep ANSI text") << int(QMessageBox::Yes) << false;
    QTest::newRow("make it a document") << int(QMessageBox::No) << true;
}

void FileSaveTest::saveAsksOnceForAnsiText() {
    QFETCH(int, answer);
    QFETCH(bool, document);
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("sunset.ans"));
    WriteFile(path, kPlainAnsi);
    QVERIFY(editor.app->OpenDocumentFile(path));
    TypeAtOrigin(editor, "r");

    MessageRecorder messages(static_cast<QMessageBox::StandardButton>(answer));
    FileAnswer files{QString()}; // no dialog may be needed
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QCOMPARE(int(messages.requests.size()), 1);
    const shell::MessageRequest& asked = messages.requests[0];
    QVERIFY(asked.text.startsWith(QStringLiteral("sunset.ans 不是 Cellscribe 文档。")));
    QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(asked.buttonTexts.at(QMessageBox::Yes), QStringLiteral("保留为ANSI文本"));
    QCOMPARE(asked.buttonTexts.at(QMessageBox::No), QStringLiteral("保存为文档"));
    QCOMPARE(int(files.requests.size()), 0);

    QByteArray bytes = ReadFile(path);
    if (document) {
        QVERIFY(IsDocumentFile(bytes));
        QVERIFY(bytes.contains("<![CDATA[\r\nr\x1b\x1b[1;31med"));
    } else {
        // The current frame with single ESC, trailing empty rows dropped.
        QCOMPARE(bytes, QByteArray("r\x1b[1;31med \x1b[0mplain\r\nsecond\x1b[m"));
    }
    QVERIFY(!editor.app->Document().IsModified());

    // The answer holds: the next save writes the same kind without asking.
    TypeAtOrigin(editor, "R");
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QCOMPARE(int(messages.requests.size()), 1);
    bytes = ReadFile(path);
    QCOMPARE(IsDocumentFile(bytes), document);
    QVERIFY(bytes.contains(document ? "\nR\x1b\x1b[1;31med" : "R\x1b[1;31med"));
}

void FileSaveTest::cancelledQuestionWritesNothing() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("sunset.ans"));
    WriteFile(path, kPlainAnsi);
    QVERIFY(editor.app->OpenDocumentFile(path));
    TypeAtOrigin(editor, "r");
    MessageRecorder messages(QMessageBox::Cancel);
    editor.app->MainFrame()->ExecuteCommand(cmd::FileSave);
    QCOMPARE(ReadFile(path), kPlainAnsi);
    QVERIFY(editor.app->Document().IsModified());
    // Not answered, so asked again.
    editor.app->MainFrame()->ExecuteCommand(cmd::FileSave);
    QCOMPARE(int(messages.requests.size()), 2);
    editor.app->Document().SetModifiedFlag(false);
    editor.app->Document().CurrentPage().MarkSaved(false);
}

void FileSaveTest::documentStaysDocument() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("art.ced"));
    FileAnswer files(path);
    TypeAtOrigin(editor, "d");
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave)); // untitled: Save As
    QVERIFY(editor.app->OpenDocumentFile(path));
    TypeAtOrigin(editor, "e");
    MessageRecorder messages;
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QCOMPARE(int(messages.requests.size()), 0);
    QCOMPARE(int(files.requests.size()), 1);
    const QByteArray bytes = ReadFile(path);
    QVERIFY(IsDocumentFile(bytes));
    QVERIFY(bytes.contains("<![CDATA[\r\ne"));
}

void FileSaveTest::saveAsOffersBothKinds_data() {
    QTest::addColumn<bool>("openDocument"); // what was opened
    QTest::addColumn<QString>("filter");    // the entry picked; empty: the one shown first
    QTest::addColumn<bool>("writesDocument");
    const QString doc = file_dialogs::DocumentFilterEntry();
    const QString ansi = file_dialogs::AnsiTextFilterEntry();
    QTest::newRow("ANSI file, entry kept: ANSI text") << false << QString() << false;
    QTest::newRow("ANSI file, document type") << false << doc << true;
    QTest::newRow("document, entry kept: document") << true << QString() << true;
    QTest::newRow("document, ANSI text type") << true << ansi << false;
    QTest::newRow("ANSI file, all files: kind kept")
        << false << QStringLiteral("所有文件(*)") << false;
    QTest::newRow("document, text files: kind kept")
        << true << QStringLiteral("文本文件(*.txt)") << true;
}

void FileSaveTest::saveAsOffersBothKinds() {
    QFETCH(bool, openDocument);
    QFETCH(QString, filter);
    QFETCH(bool, writesDocument);
    Editor editor;
    QVERIFY(editor.Start());
    const QString source = editor.home.filePath(QStringLiteral("source.ans"));
    if (openDocument) {
        FileAnswer make(source);
        QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    } else {
        WriteFile(source, kPlainAnsi);
    }
    QVERIFY(editor.app->OpenDocumentFile(source));
    TypeAtOrigin(editor, "z");

    const QString target = editor.home.filePath(QStringLiteral("target.txt"));
    MessageRecorder messages;
    FileAnswer files(target, filter);
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSaveAs));
    QCOMPARE(int(files.requests.size()), 1);
    const shell::FileRequest& request = files.requests[0];
    QCOMPARE(request.filter, file_dialogs::SaveFilter());
    QCOMPARE(request.selectedFilter, openDocument ? file_dialogs::DocumentFilterEntry()
                                                  : file_dialogs::AnsiTextFilterEntry());
    QCOMPARE(int(messages.requests.size()), 0); // the dialog's type is the answer

    const QByteArray bytes = ReadFile(target);
    QCOMPARE(IsDocumentFile(bytes), writesDocument);
    if (writesDocument)
        QVERIFY(bytes.contains("<![CDATA[\r\nz"));
    else
        QVERIFY(bytes.startsWith("z"));
    QVERIFY(!bytes.contains("\x1b\x1b") || writesDocument);
    QCOMPARE(ReadFile(source).startsWith("z"), false); // the old file is untouched

    // The kind chosen there is what a plain save writes next.
    TypeAtOrigin(editor, "y");
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    QCOMPARE(int(messages.requests.size()), 0);
    QCOMPARE(IsDocumentFile(ReadFile(target)), writesDocument);
}

void FileSaveTest::documentFilterFindsTheExample() {
    const QString example = QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples/night-harbour.ced");
    QVERIFY(QFile::exists(example));
    // The first entry of the open dialog, as Qt reads its patterns.
    const QString first = file_dialogs::QtFilter().split(QStringLiteral(";;")).first();
    QCOMPARE(first, QStringLiteral("Cellscribe文档(*.ans *.ced)"));
    const QStringList patterns = first.section(QLatin1Char('('), 1).chopped(1).split(' ');
    QVERIFY(QDir::match(patterns, QStringLiteral("night-harbour.ced")));
    QVERIFY(QDir::match(patterns, QStringLiteral("sunset.ans")));
    QVERIFY(!QDir::match(patterns, QStringLiteral("notes.txt")));
    // The folder as the dialog would list it under that entry.
    const QStringList listed =
        QDir(QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples")).entryList(patterns, QDir::Files);
    QVERIFY(listed.contains(QStringLiteral("night-harbour.ced")));

    // The save dialog: document type first, ANSI text second, the scene's
    // types next, then the others.
    const QStringList save = file_dialogs::SaveFilter().split(QStringLiteral(";;"));
    QCOMPARE(save.value(0), first);
    QCOMPARE(save.value(1), QStringLiteral("ANSI文本(*.ans *.txt)"));
    QCOMPARE(save.mid(2, 3), QStringList({QStringLiteral("BIN图片(*.bin)"),
                                          QStringLiteral("XBIN图片(*.xb)"),
                                          QStringLiteral("UTF-8 ANSI文本(*.ans *.txt)")}));
    QCOMPARE(save.mid(5), file_dialogs::QtFilter().split(QStringLiteral(";;")).mid(1));
}

void FileSaveTest::titleMarksUnsavedChanges() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    const QString path = editor.home.filePath(QStringLiteral("mark.ans"));
    WriteFile(path, kPlainAnsi);
    QVERIFY(editor.app->OpenDocumentFile(path));
    QCOMPARE(frame->windowTitle(), QStringLiteral("mark.ans[*] - Cellscribe"));
    QVERIFY(!frame->isWindowModified());
    QVERIFY(frame->windowHandle());
    QCOMPARE(frame->windowHandle()->title(), QStringLiteral("mark.ans - Cellscribe"));

    TypeAtOrigin(editor, "m");
    QVERIFY(frame->isWindowModified());
    QCOMPARE(frame->windowHandle()->title(), QStringLiteral("mark.ans* - Cellscribe"));

    // The idle pass leaves an unchanged title alone: the window system's
    // title (which the clipboard reads to find a terminal) is not set again.
    frame->windowHandle()->setTitle(QStringLiteral("S-Term"));
    QTest::qWait(700);
    QCOMPARE(frame->windowHandle()->title(), QStringLiteral("S-Term"));

    MessageRecorder messages(QMessageBox::Yes);
    QVERIFY(frame->ExecuteCommand(cmd::FileSave));
    QVERIFY(!frame->isWindowModified());

    // A new edit after the save marks it again.
    TypeAtOrigin(editor, "n");
    QVERIFY(frame->isWindowModified());
    editor.app->Document().SetModifiedFlag(false);
    editor.app->Document().CurrentPage().MarkSaved(false);
    QVERIFY(editor.app->NewDocument());
    QVERIFY(!frame->isWindowModified());
    QCOMPARE(frame->windowTitle(), QStringLiteral("无标题[*] - Cellscribe"));
}

void FileSaveTest::titleMarkFollowsKeysAndUndoAtOnce() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    const QString path = editor.home.filePath(QStringLiteral("keys.ans"));
    WriteFile(path, kPlainAnsi);
    QVERIFY(editor.app->OpenDocumentFile(path));
    QWidget* view = frame->View();
    editor.app->Session().SetCaretPosition(3, 0);

    // No event loop runs between the checks: each key tells the title itself.
    QTest::keyClick(view, Qt::Key_Q, Qt::NoModifier);
    QVERIFY(frame->isWindowModified());
    QVERIFY(frame->ExecuteCommand(cmd::EditUndo));
    QVERIFY2(!frame->isWindowModified(), "undo back to the opened text clears the mark");
    QVERIFY(frame->ExecuteCommand(cmd::EditRedo));
    QVERIFY(frame->isWindowModified());
    QVERIFY(frame->ExecuteCommand(cmd::EditUndo));
    QVERIFY(!frame->isWindowModified());

    // Backspace keeps no undo record, yet the text it blanked is a change to keep.
    QTest::keyClick(view, Qt::Key_Backspace, Qt::NoModifier);
    QCOMPARE(static_cast<char>(editor.app->Document().CurrentPage().Byte(2, 0)), ' ');
    QVERIFY(frame->isWindowModified());
    QVERIFY(editor.app->Document().IsModified());
}

void FileSaveTest::statusBarTellsWhatTheOpenDropped_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("fits") << QByteArray("abc\r\n") << QStringLiteral("就绪");
    QTest::newRow("too wide") << QByteArray(600, 'w') + "\r\n"
                              << QStringLiteral("页面外的 88 列已丢弃");
    QByteArray tall;
    for (int i = 0; i < 65535 + 3; ++i)
        tall += "t\n";
    QTest::newRow("too tall") << tall << QStringLiteral("页面外的 3 行已丢弃");
    QTest::newRow("both") << QByteArray(513, 'w') + "\n" + tall
                          << QStringLiteral("页面外的 1 列已丢弃；页面外的 4 行已丢弃");
    QByteArray tallest;
    for (int i = 0; i < 65535; ++i)
        tallest += "t\n";
    QTest::newRow("the tallest page") << tallest << QStringLiteral("就绪");
    QTest::newRow("wide on the tallest page")
        << QByteArray(513, 'w') + "\n" + tallest.mid(2) << QStringLiteral("页面外的 1 列已丢弃");
    QTest::newRow("UTF-8") << QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd\r\n")
                           << QStringLiteral("按 UTF-8 读入");
    QTest::newRow("UTF-8 with losses")
        << QByteArray("\xe4\xbd\xa0\xf0\x9f\x98\x80\xf0\x9f\x98\x80\r\n")
        << QStringLiteral("按 UTF-8 读入；2 个 GBK 没有的字符变成了“?”");
}

void FileSaveTest::statusBarTellsWhatTheOpenDropped() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("in.txt"));
    WriteFile(path, bytes);
    QVERIFY(editor.app->OpenDocumentFile(path));
    QCOMPARE(editor.app->MainFrame()->statusBar()->currentMessage(), message);
}

void FileSaveTest::realQuestionShowsItsButtons() {
    // The real message box, not a hook: its buttons carry the own captions.
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("sunset.ans"));
    WriteFile(path, kPlainAnsi);
    QVERIFY(editor.app->OpenDocumentFile(path));
    editor.app->MainFrame()->show();
    TypeAtOrigin(editor, "r");
    QStringList captions;
    QString shot;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            shot = QString::fromLocal8Bit(dir) + QStringLiteral("/save-question.png");
            box->grab().save(shot);
        }
        box->button(QMessageBox::Cancel)->click();
    });
    editor.app->MainFrame()->ExecuteCommand(cmd::FileSave);
    QVERIFY(captions.contains(QStringLiteral("保留为ANSI文本")));
    QVERIFY(captions.contains(QStringLiteral("保存为文档")));
    QCOMPARE(captions.size(), 3);
    QCOMPARE(ReadFile(path), kPlainAnsi);
    editor.app->Document().SetModifiedFlag(false);
    editor.app->Document().CurrentPage().MarkSaved(false);
}

void FileSaveTest::saveOverAReadOnlyFileSaysWhy() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString path = editor.home.filePath(QStringLiteral("kept.ced"));
    FileAnswer files(path);
    TypeAtOrigin(editor, "k");
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::FileSave));
    const QByteArray saved = ReadFile(path);
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    TypeAtOrigin(editor, "m");
    MessageRecorder messages;
    QVERIFY(!editor.app->MainFrame()->ExecuteCommand(cmd::FileSave) ||
            editor.app->Document().IsModified());
    QCOMPARE(int(messages.requests.size()), 1);
    const QString text = messages.requests[0].text;
    QVERIFY2(text.contains(QStringLiteral("文件是只读的。")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("系统错误")), qPrintable(text));
    QCOMPARE(ReadFile(path), saved);
    QVERIFY(editor.app->Document().IsModified());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    editor.app->Document().SetModifiedFlag(false);
    editor.app->Document().CurrentPage().MarkSaved(false);
}

void FileSaveTest::statusMessageBelongsToItsDocument() {
    Editor editor;
    QVERIFY(editor.Start());
    const QString utf8 = editor.home.filePath(QStringLiteral("utf8.txt"));
    const QString plain = editor.home.filePath(QStringLiteral("plain.ans"));
    WriteFile(utf8, QByteArray("\xe4\xbd\xa0\xe5\xa5\xbd\r\n"));
    WriteFile(plain, kPlainAnsi);
    QStatusBar* bar = editor.app->MainFrame()->statusBar();
    QVERIFY(editor.app->OpenDocumentFile(utf8));
    QCOMPARE(bar->currentMessage(), QStringLiteral("按 UTF-8 读入"));
    QVERIFY(editor.app->OpenDocumentFile(plain));
    QCOMPARE(bar->currentMessage(), QStringLiteral("就绪"));
    QVERIFY(editor.app->OpenDocumentFile(utf8));
    QVERIFY(editor.app->NewDocument());
    QCOMPARE(bar->currentMessage(), QStringLiteral("就绪"));
}

void FileSaveTest::folderArgumentLeavesTheEditorOpen() {
    Editor editor;
    const QString folder = editor.home.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));
    MessageRecorder messages;
    QVERIFY(editor.Start({folder}));
    QVERIFY(editor.app->MainFrame());
    QCOMPARE(int(messages.requests.size()), 1);
    QVERIFY2(messages.requests[0].text.contains(QStringLiteral("这是一个文件夹")),
             qPrintable(messages.requests[0].text));
    QVERIFY(editor.app->Document().Path().empty());
    QVERIFY(!editor.app->Document().IsModified());
    // A file that does not exist still ends the start, as before.
    Editor other;
    MessageRecorder otherMessages;
    QVERIFY(!other.Start({other.home.filePath(QStringLiteral("missing.ans"))}));
}

void FileSaveTest::ownerlessMessageIsCentredOverTheEditor() {
    // A program error has no owner; it still opens over the editor's middle.
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->setGeometry(300, 200, 700, 500);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    QRect boxGeometry;
    QTimer::singleShot(200, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        boxGeometry = box->frameGeometry();
        box->button(QMessageBox::Ok)->click();
    });
    shell::ShowErrorMessage(QStringLiteral("centred?"));
    QVERIFY(boxGeometry.isValid());
    const QPoint offset = boxGeometry.center() - frame->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

QTEST_MAIN(FileSaveTest)
#include "FileSaveTest.moc"
