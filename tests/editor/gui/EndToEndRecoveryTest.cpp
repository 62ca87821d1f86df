// The real program under its own X server: typed into, killed with SIGKILL
// once its recovery copy is written, started again and the copy opened from
// the start-up question; and started with a cut-short banner library in its
// plug-in folder. With CELLSCRIBE_SHOT_DIR set (and ImageMagick's import on
// the machine) the screens are saved there.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <elf.h>

#include "GuiTestHelpers.h"
#include "document/CellscribeDoc.h"

class EndToEndRecoveryTest : public QObject {
    Q_OBJECT
  private slots:
    void aKilledEditorsTypingIsRecoveredAtTheNextStart();
    void aTruncatedBannerLibraryLeavesTheEditorStarting();
};

namespace {

using testing_gui::FirstBodyLine;

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs `script` with `arguments` under xvfb-run with the real X server.
QByteArray RunUnderXvfb(const QString& script, const QStringList& arguments, int* exitCode) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    QStringList all{QStringLiteral("-a"), QStringLiteral("-s"),
                    QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"), script};
    all += arguments;
    run.start(xvfb, all);
    if (!run.waitForStarted(10000) || !run.waitForFinished(150000)) {
        run.kill();
        run.waitForFinished();
        *exitCode = -1;
        return run.readAll() + "\n(timed out)";
    }
    *exitCode = run.exitCode();
    return run.readAll();
}

QString ShotDir() {
    return qEnvironmentVariable("CELLSCRIBE_SHOT_DIR");
}

} // namespace

void EndToEndRecoveryTest::aKilledEditorsTypingIsRecoveredAtTheNextStart() {
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xvfb-run")).isEmpty() &&
                 !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xvfb-run or xdotool is missing: run scripts/setup.sh");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // The shortest interval: the quiet delay is then three seconds.
    QVERIFY(WriteFile(home.filePath(QStringLiteral("Cellscribe.ini")),
                      "[Options]\r\nRecoveryInterval=5\r\n"));
    const QString documentPath = home.filePath(QStringLiteral("typed.ced"));
    {
        CCellscribeDoc document;
        document.NewDocument(DocumentOptions{});
        std::string error;
        QVERIFY(document.Save(documentPath.toStdString(), AnsiOutputOptions{}, &error));
    }
    const QString beforeCopy = home.filePath(QStringLiteral("before.ced"));
    QVERIFY(QFile::copy(documentPath, beforeCopy));

    const QString script = home.filePath(QStringLiteral("drive.sh"));
    QVERIFY(WriteFile(script, R"(#!/bin/sh
editor="$1"; home="$2"; doc="$3"; before="$4"; shots="$5"
"$editor" --home "$home" "$doc" &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "typed.ced - Cellscribe" | head -n 1)
[ -n "$wid" ] || { echo "no first window"; kill -9 $pid; exit 3; }
xdotool windowfocus --sync "$wid"
xdotool type --delay 60 "Hi2"
# The copy appears whole (it is renamed into place) a few seconds after the typing.
i=0
while [ $i -lt 100 ] && ! ls "$home"/Recovery/*.recovery >/dev/null 2>&1; do sleep 0.2; i=$((i+1)); done
ls "$home"/Recovery/*.recovery >/dev/null 2>&1 || { echo "no recovery copy"; kill -9 $pid; exit 4; }
kill -9 $pid
wait $pid 2>/dev/null
cmp -s "$doc" "$before" || { echo "the document changed without a save"; exit 5; }

"$editor" --home "$home" &
pid=$!
ask=$(timeout 30 xdotool search --sync --onlyvisible --name "恢复文档" | head -n 1)
[ -n "$ask" ] || { echo "no recovery question"; kill -9 $pid; exit 6; }
sleep 0.5
[ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/recovery-prompt.png"
xdotool windowfocus --sync "$ask"
xdotool key --clearmodifiers Return
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "typed.ced.*Cellscribe" | head -n 1)
[ -n "$wid" ] || { echo "no window with the recovered document"; kill -9 $pid; exit 7; }
sleep 0.5
[ -n "$shots" ] && command -v import >/dev/null && import -window root "$shots/recovered.png"
xdotool windowfocus --sync "$wid"
xdotool key --clearmodifiers ctrl+s
i=0
while [ $i -lt 50 ] && cmp -s "$doc" "$before"; do sleep 0.2; i=$((i+1)); done
# The save removes the copy just after the file lands: on a loaded machine give it that moment.
i=0
while [ $i -lt 50 ] && ls "$home"/Recovery/*.recovery >/dev/null 2>&1; do sleep 0.2; i=$((i+1)); done
kill $pid
wait $pid 2>/dev/null
exit 0
)"));
    int code = 0;
    const QByteArray log = RunUnderXvfb(script,
                                        {QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"),
                                         home.path(), documentPath, beforeCopy, ShotDir()},
                                        &code);
    QVERIFY2(code == 0, log.constData());
    const QByteArray after = testing_gui::ReadFile(documentPath);
    // Saved from the recovered document: the typing of the killed run is in it.
    QCOMPARE(FirstBodyLine(after), QByteArray("Hi2"));
    // The save removed this run's copy; the old one was taken over, not left.
    QVERIFY2(QDir(home.filePath(QStringLiteral("Recovery")))
                 .entryList({QStringLiteral("*.recovery")}, QDir::Files)
                 .isEmpty(),
             log.constData());
}

void EndToEndRecoveryTest::aTruncatedBannerLibraryLeavesTheEditorStarting() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("plugin")));
    QFile banner(QStringLiteral(CELLSCRIBE_BINARY_DIR "/plugin/Cellplug.Banner.so"));
    QVERIFY(banner.open(QIODevice::ReadOnly));
    const QByteArray whole = banner.readAll();
    Elf64_Ehdr h;
    QVERIFY(std::size_t(whole.size()) > sizeof h);
    std::memcpy(&h, whole.constData(), sizeof h);
    std::uint64_t end = 0;
    for (int i = 0; i < h.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, whole.constData() + h.e_phoff + i * sizeof p, sizeof p);
        if (p.p_type == PT_LOAD) end = std::max<std::uint64_t>(end, p.p_offset + p.p_filesz);
    }
    // An interrupted copy: the file stops halfway through what the loader
    // maps, which used to end the editor with SIGBUS at every start.
    QVERIFY(WriteFile(home.filePath(QStringLiteral("plugin/Cellplug.Banner.so")),
                      whole.left(qsizetype(end / 2))));
    const QString script = home.filePath(QStringLiteral("start.sh"));
    QVERIFY(WriteFile(script, R"(#!/bin/sh
"$1" --home "$2" &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Cellscribe" | head -n 1)
[ -n "$wid" ] || { echo "no window"; wait $pid; echo "exit status $?"; exit 3; }
sleep 0.5
[ -n "$3" ] && command -v import >/dev/null && import -window root "$3/truncated-plugin.png"
kill -0 $pid || { echo "the editor is gone"; exit 4; }
kill $pid
wait $pid 2>/dev/null
exit 0
)"));
    int code = 0;
    const QByteArray log = RunUnderXvfb(
        script, {QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"), home.path(), ShotDir()},
        &code);
    QVERIFY2(code == 0, log.constData());
}

QTEST_MAIN(EndToEndRecoveryTest)
#include "EndToEndRecoveryTest.moc"
