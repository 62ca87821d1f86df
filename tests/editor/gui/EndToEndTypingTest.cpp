// The real program under its own X server: typed into through the window
// system with xdotool, saved with Ctrl+S, and the saved bytes checked.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "document/CellscribeDoc.h"

class EndToEndTypingTest : public QObject {
    Q_OBJECT
  private slots:
    void typedTextIsSaved();
};

using testing_gui::FirstBodyLine;

void EndToEndTypingTest::typedTextIsSaved() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    // scripts/setup.sh installs both: their absence is a broken machine, not a skip.
    QVERIFY2(!xvfb.isEmpty() && !xdotool.isEmpty(),
             "xvfb-run or xdotool is missing: run scripts/setup.sh");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString documentPath = home.filePath(QStringLiteral("typed.ced"));
    {
        CCellscribeDoc document;
        document.NewDocument(DocumentOptions{});
        std::string error;
        QVERIFY(document.Save(documentPath.toStdString(), AnsiOutputOptions{}, &error));
    }
    const QByteArray before = testing_gui::ReadFile(documentPath);
    const QDateTime writtenBefore = QFileInfo(documentPath).lastModified();

    const QString script = home.filePath(QStringLiteral("drive.sh"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"(#!/bin/sh
"$1" --home "$2" "$3" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name "typed.ced - Cellscribe" | head -n 1)
# Each step waits for the X server to confirm it; the keys then queue in order.
xdotool windowfocus --sync "$wid"
xdotool type --delay 60 "Hi2"
xdotool key --clearmodifiers ctrl+s
i=0
while [ $i -lt 50 ] && cmp -s "$3" "$4"; do sleep 0.2; i=$((i+1)); done
kill $pid
wait $pid 2>/dev/null
exit 0
)");
    }
    const QString beforeCopy = home.filePath(QStringLiteral("before.ced"));
    QVERIFY(QFile::copy(documentPath, beforeCopy));

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the real X server this time
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(xvfb,
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
               QStringLiteral("sh"), script, QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"),
               home.path(), documentPath, beforeCopy});
    QVERIFY(run.waitForStarted(10000));
    QVERIFY2(run.waitForFinished(90000), "the editor did not finish under Xvfb");
    const QByteArray log = run.readAll();

    const QByteArray after = testing_gui::ReadFile(documentPath);
    // Ctrl+S went through the window system when the file was written again;
    // the typing when its bytes changed.
    QVERIFY2(QFileInfo(documentPath).lastModified() > writtenBefore, log.constData());
    QVERIFY2(after != before, "saved, but the typed text did not reach the page");
    QVERIFY(after.startsWith("<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n"));
    QVERIFY(after.endsWith("]]>\r\n</Body>\r\n</AnsiDocument>"));
    const QByteArray line = FirstBodyLine(after);
    // Blanks on black at a row end are not written, so the row is the text alone.
    QCOMPARE(line, QByteArray("Hi2"));
}

QTEST_MAIN(EndToEndTypingTest)
#include "EndToEndTypingTest.moc"
