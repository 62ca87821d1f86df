// The real program and a real second program on one clipboard, under an X
// server of their own: a coloured page copied in the editor is read with
// xclip in the ESC form of EscType, and text that xclip offers is pasted in.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"

class ClipboardXclipTest : public QObject {
    Q_OBJECT
  private slots:
    void copyAndPasteAcrossPrograms_data();
    void copyAndPasteAcrossPrograms();
};

namespace {

// Copies the whole page (Ctrl+A, Ctrl+C), lets xclip read it, then offers
// "XY中" from xclip, pastes it at the caret and saves.
const char* kDrive = R"(#!/bin/sh
"$1" --home "$2" "$3" &
pid=$!
wid=$(xdotool search --sync --onlyvisible --name "clip.ced - Cellscribe" | head -n 1)
# A title to show while the clipboard is read (the receiver EscType 2 looks at).
[ -n "$5" ] && xdotool set_window --name "$5" "$wid"
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+a
xdotool key --clearmodifiers ctrl+c
i=0
while [ $i -lt 50 ]; do
    xclip -o -selection clipboard >"$2/copied.txt" 2>/dev/null && [ -s "$2/copied.txt" ] && break
    sleep 0.2; i=$((i+1))
done
printf 'XY\344\270\255' | xclip -i -selection clipboard
sleep 0.5
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers Escape
xdotool key --clearmodifiers ctrl+v
xdotool key --clearmodifiers ctrl+s
i=0
while [ $i -lt 50 ] && cmp -s "$3" "$4"; do sleep 0.2; i=$((i+1)); done
kill $pid
wait $pid 2>/dev/null
exit 0
)";

// The first line of the first frame as saved, escape sequences removed.
QByteArray FirstBodyLine(const QByteArray& document) {
    const QByteArray marker("<![CDATA[\r\n");
    const int start = document.indexOf(marker);
    if (start < 0) return {};
    const int from = start + marker.size();
    QString line = QString::fromLatin1(document.mid(from, document.indexOf("\r\n", from) - from));
    line.remove(QRegularExpression(QStringLiteral("\x1b+\\[[0-9;]*[A-Za-z]")));
    return line.toLatin1();
}

} // namespace

void ClipboardXclipTest::copyAndPasteAcrossPrograms_data() {
    QTest::addColumn<int>("escType");
    QTest::addColumn<QString>("title"); // of the focused window while xclip reads
    QTest::addColumn<bool>("single");
    QTest::newRow("single ESC") << 0 << QString() << true;
    QTest::newRow("double ESC") << 1 << QString() << false;
    QTest::newRow("automatic, focus on S-Term") << 2 << QStringLiteral("S-Term 3") << true;
    QTest::newRow("automatic, focus elsewhere") << 2 << QStringLiteral("xterm") << false;
}

void ClipboardXclipTest::copyAndPasteAcrossPrograms() {
    QFETCH(int, escType);
    QFETCH(QString, title);
    QFETCH(bool, single);
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString xclip = QStandardPaths::findExecutable(QStringLiteral("xclip"));
    // scripts/setup.sh installs all three: their absence is a broken machine, not a skip.
    QVERIFY2(!xvfb.isEmpty() && !xdotool.isEmpty() && !xclip.isEmpty(),
             "xvfb-run, xdotool or xclip is missing: run scripts/setup.sh");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString documentPath = home.filePath(QStringLiteral("clip.ced"));
    {
        CCellscribeDoc document;
        DocumentOptions o;
        o.pageWidth = 8;
        o.pageHeight = 2;
        document.NewDocument(o);
        CellAttr red;
        red.foreground = 1;
        red.bold = 1;
        document.CurrentPage().SetCell(0, 0, 'A', red);
        document.CurrentPage().SetCell(1, 0, 'B', red);
        document.CurrentPage().SetCell(2, 0, 0xD2, red); // 一
        document.CurrentPage().SetCell(3, 0, 0xBB, red);
        std::string error;
        QVERIFY(document.Save(documentPath.toStdString(), AnsiOutputOptions{}, &error));
    }
    {
        QFile ini(home.filePath(QStringLiteral("Cellscribe.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Options]\r\nEscType=%1\r\n").arg(escType).toLatin1());
    }
    const QString beforeCopy = home.filePath(QStringLiteral("before.ced"));
    QVERIFY(QFile::copy(documentPath, beforeCopy));
    const QString script = home.filePath(QStringLiteral("drive.sh"));
    {
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kDrive);
    }

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(xvfb,
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x800x24"),
               QStringLiteral("sh"), script, QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"),
               home.path(), documentPath, beforeCopy, title});
    QVERIFY(run.waitForStarted(10000));
    QVERIFY2(run.waitForFinished(90000), "the editor did not finish under Xvfb");
    const QByteArray log = run.readAll();

    const QByteArray copied = testing_gui::ReadFile(home.filePath(QStringLiteral("copied.txt")));
    QVERIFY2(!copied.isEmpty(), log.constData());
    // Text leaves as Unicode: 一 arrives in UTF-8, not as GBK bytes.
    QVERIFY2(copied.contains("AB\xE4\xB8\x80"), copied.constData());
    QVERIFY2(copied.contains("31m"), copied.constData());
    if (single) {
        QVERIFY2(copied.contains("\x1b["), copied.constData());
        QVERIFY2(!copied.contains("\x1b\x1b"), copied.constData());
    } else {
        QVERIFY2(copied.contains("\x1b\x1b["), copied.constData());
    }

    const QByteArray saved = testing_gui::ReadFile(documentPath);
    // "XY中" came in as UTF-8 and is stored as GBK.
    QCOMPARE(FirstBodyLine(saved), QByteArray("XY\xD6\xD0"));
}

QTEST_MAIN(ClipboardXclipTest)
#include "ClipboardXclipTest.moc"
