// Recovery copies in the editor itself: written after typing, removed by a
// save, a clean exit or turning them off, and offered at the next start
// after a run that did not end cleanly (open, keep for later, discard).
#include <QtTest>

#include <QDir>
#include <QFile>

#include "GuiTestHelpers.h"
#include "app/AppRecovery.h"
#include "app/CellscribeApp.h"
#include "document/CellscribeDoc.h"
#include "recovery/RecoveryFile.h"
#include "recovery/RecoverySnapshot.h"
#include "session/EditSession.h"

class RecoveryGuiTest : public QObject {
    Q_OBJECT
  private slots:
    void aCopyFollowsTypingAndGoesWithASaveAndACleanExit();
    void theScheduleWritesACopyAfterAQuietPause();
    void turningCopiesOffRemovesTheCopy();
    void copiesLeftBehindAreOfferedAndTheAnswerIsKept();
    void aDamagedCopyIsNamedAndKeptUnlessDiscarded();
};

namespace {

QStringList Copies(const QString& home) {
    return QDir(home + QStringLiteral("/Recovery"))
        .entryList({QStringLiteral("*.recovery")}, QDir::Files, QDir::Name);
}

// The text of row `row` of the first frame of a copy.
QByteArray RowOfCopy(const QString& path, int row) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    RecoveryHeader header;
    std::string_view document;
    if (recovery_file::Parse(std::string_view(bytes.constData(), std::size_t(bytes.size())), header,
                             document) != recovery_file::ParseStatus::Ok)
        return "<unreadable>";
    CCellscribeDoc doc;
    std::string error;
    if (!doc.OpenRecovered(document, header.originalPath, header.saveKind, header.saveKindSettled,
                           DocumentOptions(), &error))
        return "<no document>";
    QByteArray text;
    for (int x = 0; x < doc.PageWidth(); ++x)
        text.append(char(doc.Page(0).Byte(x, row)));
    return text.trimmed();
}

// A copy as a killed run leaves it: its document holds `text` in row 0.
void LeaveCopy(const QString& home, const QString& name, const std::string& originalPath,
               const char* text) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions());
    for (int i = 0; text[i]; ++i)
        doc.Page(0).SetCell(i, 0, std::uint8_t(text[i]), CellAttr::Reset(0));
    CRecoverySnapshot snapshot;
    snapshot.Take(doc);
    QDir().mkpath(home + QStringLiteral("/Recovery"));
    std::string error;
    QVERIFY2(snapshot.WriteFile((home + QStringLiteral("/Recovery/") + name).toStdString(),
                                {originalPath, 1798000000, FileKind::Document, true},
                                AnsiOutputOptions(), &error),
             error.c_str());
}

} // namespace

void RecoveryGuiTest::aCopyFollowsTypingAndGoesWithASaveAndACleanExit() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    CAppRecovery* recovery = editor.app->Recovery();
    QVERIFY(recovery);
    QVERIFY(recovery->Enabled());
    // Nothing changed, nothing to copy.
    QVERIFY(!recovery->CopyNow());
    QVERIFY(Copies(editor.home.path()).isEmpty());

    editor.app->Session().TypeBytes("Hello");
    QVERIFY(recovery->CopyNow());
    recovery->WaitForWrite();
    const QString own = QFile::decodeName(recovery->Folder().OwnPath().c_str());
    QVERIFY(QFile::exists(own));
    QCOMPARE(RowOfCopy(own, 0), QByteArray("Hello"));
    // Typing a row further copies that row alone.
    editor.app->Session().MoveCaretTo(0, 1);
    editor.app->Session().TypeBytes("World");
    QVERIFY(recovery->CopyNow());
    QVERIFY(recovery->LastSnapshotRows() <= 2);
    recovery->WaitForWrite();
    QCOMPARE(RowOfCopy(own, 0), QByteArray("Hello"));
    QCOMPARE(RowOfCopy(own, 1), QByteArray("World"));

    // Saved: the copy goes.
    std::string error;
    QVERIFY(editor.app->Document().Save(editor.home.filePath(QStringLiteral("a.ced")).toStdString(),
                                        AnsiOutputOptions(), &error));
    QVERIFY(!editor.app->Document().IsModified());
    QVERIFY(!QFile::exists(own));

    // Changed again, then a clean exit: gone too, and nothing is left.
    editor.app->Session().TypeBytes("!");
    QVERIFY(recovery->CopyNow());
    recovery->WaitForWrite();
    QVERIFY(QFile::exists(own));
    editor.Stop();
    QVERIFY(!QFile::exists(own));
    QVERIFY(QDir(editor.home.filePath(QStringLiteral("Recovery"))).isEmpty());
}

void RecoveryGuiTest::theScheduleWritesACopyAfterAQuietPause() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    editor.app->Options().SetInt("RecoveryInterval", 5);
    editor.app->Session().TypeBytes("Quiet");
    const QString own = QFile::decodeName(editor.app->Recovery()->Folder().OwnPath().c_str());
    QVERIFY(!QFile::exists(own));
    // Three quiet seconds, then the worker's write.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(own), 10000);
    editor.app->Recovery()->WaitForWrite();
    QCOMPARE(RowOfCopy(own, 0), QByteArray("Quiet"));
    editor.Stop();
}

void RecoveryGuiTest::turningCopiesOffRemovesTheCopy() {
    testing_gui::Editor editor;
    QVERIFY(editor.Start());
    editor.app->Session().TypeBytes("x");
    QVERIFY(editor.app->Recovery()->CopyNow());
    editor.app->Recovery()->WaitForWrite();
    QCOMPARE(Copies(editor.home.path()).size(), 1);
    editor.app->Options().SetInt("SaveRecovery", 0);
    QVERIFY(!editor.app->Recovery()->Enabled());
    QVERIFY(Copies(editor.home.path()).isEmpty());
    // Off, typing leaves no copy behind even after the quiet delay.
    editor.app->Session().TypeBytes("y");
    QTest::qWait(int(CRecoverySchedule::kQuietDelay) + 500);
    QVERIFY(Copies(editor.home.path()).isEmpty());
    editor.Stop();
}

void RecoveryGuiTest::copiesLeftBehindAreOfferedAndTheAnswerIsKept() {
    testing_gui::Editor editor;
    const QString home = editor.home.path();
    const std::string original = (home + QStringLiteral("/picture.ced")).toStdString();
    LeaveCopy(home, QStringLiteral("100-1-1.recovery"), original, "Recovered");

    // Later: nothing opens, the copy stays for the next start.
    {
        testing_gui::MessageRecorder later(QMessageBox::Ignore);
        QVERIFY(editor.Start());
        QCOMPARE(int(later.requests.size()), 1);
        const shell::MessageRequest& ask = later.requests[0];
        QVERIFY2(ask.text.contains(QStringLiteral("picture.ced")), qPrintable(ask.text));
        QVERIFY2(ask.text.contains(QDateTime::fromSecsSinceEpoch(1798000000)
                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
                 qPrintable(ask.text));
        QVERIFY(ask.buttons.testFlag(QMessageBox::Open));
        QVERIFY(ask.buttons.testFlag(QMessageBox::Ignore));
        QVERIFY(ask.buttons.testFlag(QMessageBox::Discard));
        QCOMPARE(ask.defaultButton, QMessageBox::Open);
        QVERIFY(!editor.app->Document().IsModified());
        editor.Stop();
    }
    QCOMPARE(Copies(home), QStringList{QStringLiteral("100-1-1.recovery")});

    // Open: the document is back, standing for its file, modified; the copy
    // is this run's now and goes with the clean exit.
    {
        testing_gui::MessageRecorder open(QMessageBox::Open);
        QVERIFY(editor.Start());
        QCOMPARE(int(open.requests.size()), 1);
        CCellscribeDoc& doc = editor.app->Document();
        QVERIFY(doc.IsModified());
        QCOMPARE(doc.Path(), original);
        QByteArray row;
        for (int x = 0; x < 9; ++x)
            row.append(char(doc.Page(0).Byte(x, 0)));
        QCOMPARE(row, QByteArray("Recovered"));
        QCOMPARE(Copies(home).size(), 1);
        QVERIFY(!Copies(home).contains(QStringLiteral("100-1-1.recovery")));
        editor.Stop();
    }
    QVERIFY(Copies(home).isEmpty());

    // Discard: gone without opening.
    LeaveCopy(home, QStringLiteral("101-1-1.recovery"), "", "Dropped");
    {
        testing_gui::MessageRecorder discard(QMessageBox::Discard);
        QVERIFY(editor.Start());
        QCOMPARE(int(discard.requests.size()), 1);
        // An untitled document is named as such.
        QVERIFY(discard.requests[0].text.contains(QStringLiteral("无标题")));
        QVERIFY(!editor.app->Document().IsModified());
        editor.Stop();
    }
    QVERIFY(Copies(home).isEmpty());
}

void RecoveryGuiTest::aDamagedCopyIsNamedAndKeptUnlessDiscarded() {
    testing_gui::Editor editor;
    const QString home = editor.home.path();
    QDir().mkpath(home + QStringLiteral("/Recovery"));
    QFile bad(home + QStringLiteral("/Recovery/7-1-1.recovery"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("CellscribeRecovery 1\nPath 999\n/short");
    bad.close();
    {
        testing_gui::MessageRecorder keep(QMessageBox::Ignore);
        QVERIFY(editor.Start());
        QCOMPARE(int(keep.requests.size()), 1);
        QVERIFY(keep.requests[0].text.contains(QStringLiteral("7-1-1.recovery")));
        QVERIFY(!keep.requests[0].buttons.testFlag(QMessageBox::Open));
        editor.Stop();
    }
    QCOMPARE(Copies(home).size(), 1);
    {
        testing_gui::MessageRecorder discard(QMessageBox::Discard);
        QVERIFY(editor.Start());
        editor.Stop();
    }
    QVERIFY(Copies(home).isEmpty());
}

QTEST_MAIN(RecoveryGuiTest)
#include "RecoveryGuiTest.moc"
