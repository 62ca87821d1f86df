// The real program under its own X server without a window manager, driven
// with xdotool: the key that stops the preview changes nothing, the first
// shortcut after a dialog still works, and a folder on the command line
// leaves the editor open.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"

class EndToEndFocusTest : public QObject {
    Q_OBJECT
  private slots:
    void scenario_data();
    void scenario();
};

namespace {

// The first line of the first frame, escape sequences removed.
QByteArray FirstBodyLine(const QByteArray& document) {
    const QByteArray marker("<![CDATA[\r\n");
    const int start = document.indexOf(marker);
    if (start < 0) return {};
    const int from = start + marker.size();
    QString text = QString::fromLatin1(document.mid(from, document.indexOf("\r\n", from) - from));
    text.remove(QRegularExpression(QStringLiteral("\x1b+\\[[0-9;]*[A-Za-z]")));
    return text.toLatin1();
}

// Arguments: the program, the home folder, the document (or folder), a copy of
// the document as it was. Each script ends the editor itself.
const char* const kStart = R"(#!/bin/sh
"$1" --home "$2" "$3" &
pid=$!
)";

const char* const kWaitForSaveAndEnd = R"(
i=0
while [ $i -lt 50 ] && cmp -s "$3" "$4"; do sleep 0.2; i=$((i+1)); done
kill $pid
wait $pid 2>/dev/null
exit 0
)";

// Space stops the preview (Ctrl+Shift+P); then Ctrl+S saves what the page holds.
const char* const kPreview = R"(
wid=$(xdotool search --sync --onlyvisible --name "anim.ced - Cellscribe" | head -n 1)
xdotool windowfocus --sync "$wid"
sleep 0.5
xdotool key --clearmodifiers ctrl+shift+p
sleep 1.5
xdotool key --clearmodifiers space
sleep 0.5
xdotool key --clearmodifiers ctrl+s
)";

// Typing, the About box (F1) closed with Escape, then Ctrl+S at once.
const char* const kDialog = R"(
wid=$(xdotool search --sync --onlyvisible --name "anim.ced - Cellscribe" | head -n 1)
xdotool windowfocus --sync "$wid"
xdotool type --delay 60 "Hi"
xdotool key --clearmodifiers F1
sleep 1
xdotool key --clearmodifiers Escape
sleep 0.5
xdotool key --clearmodifiers ctrl+s
)";

// The folder's message answered with Return; the editor's window must follow.
const char* const kFolder = R"(
box=$(timeout 20 xdotool search --sync --onlyvisible --name "^Cellscribe 3$" | head -n 1)
[ -n "$box" ] && touch "$2/message-shown"
xdotool windowfocus --sync "$box"
xdotool key --clearmodifiers Return
sleep 1
if timeout 20 xdotool search --sync --onlyvisible --name " - Cellscribe$" >/dev/null; then
    touch "$2/editor-open"
fi
kill $pid
wait $pid 2>/dev/null
exit 0
)";

} // namespace

void EndToEndFocusTest::scenario_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("the preview's stopping key") << 0;
    QTest::newRow("a shortcut right after a dialog") << 1;
    QTest::newRow("a folder on the command line") << 2;
}

void EndToEndFocusTest::scenario() {
    QFETCH(int, kind);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    QVERIFY2(!xvfb.isEmpty() && !xdotool.isEmpty(),
             "xvfb-run or xdotool is missing: run scripts/setup.sh");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString documentPath = home.filePath(QStringLiteral("anim.ced"));
    {
        // Three frames of "abc", each long enough that only the key ends the preview.
        CCellscribeDoc document;
        document.NewDocument(DocumentOptions{});
        document.InsertFrames(2, true, false);
        for (int f = 0; f < document.FrameCount(); ++f) {
            document.Page(f).timing = 100;
            for (int c = 0; c < 3; ++c)
                document.Page(f).SetCell(c, 0, std::uint8_t('a' + c), CellAttr());
        }
        std::string error;
        QVERIFY(document.Save(documentPath.toStdString(), AnsiOutputOptions{}, &error));
    }
    const QString beforeCopy = home.filePath(QStringLiteral("before.ced"));
    QVERIFY(QFile::copy(documentPath, beforeCopy));
    const QDateTime writtenBefore = QFileInfo(documentPath).lastModified();
    const QString folder = home.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));

    const QString script = home.filePath(QStringLiteral("drive.sh"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kStart);
        if (kind == 0) f.write(QByteArray(kPreview) + kWaitForSaveAndEnd);
        if (kind == 1) f.write(QByteArray(kDialog) + kWaitForSaveAndEnd);
        if (kind == 2) f.write(kFolder);
    }
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                     QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"), script,
                     QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"), home.path(),
                     kind == 2 ? folder : documentPath, beforeCopy});
    QVERIFY(run.waitForStarted(10000));
    QVERIFY2(run.waitForFinished(120000), "the editor did not finish under Xvfb");
    const QByteArray log = run.readAll();

    if (kind == 2) {
        QVERIFY2(QFile::exists(home.filePath(QStringLiteral("message-shown"))), log.constData());
        QVERIFY2(QFile::exists(home.filePath(QStringLiteral("editor-open"))), log.constData());
        return;
    }
    // Ctrl+S reached the editor when the file was written again.
    QVERIFY2(QFileInfo(documentPath).lastModified() > writtenBefore, log.constData());
    const QByteArray line = FirstBodyLine(testing_gui::ReadFile(documentPath));
    if (kind == 0)
        QCOMPARE(line, QByteArray("abc")); // no blank typed over the "a"
    else
        QCOMPARE(line, QByteArray("Hic"));
}

QTEST_MAIN(EndToEndFocusTest)
#include "EndToEndFocusTest.moc"
