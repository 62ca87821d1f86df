// The real program under its own X server with start-up scripts that used to
// take it down: 50 MB of script text (refused with a message, also under a
// 4 GiB address-space limit), and a script that doubles a string until its
// memory bound stops it. After each the user dismisses the message, types
// and saves; the typed text must be in the file, and the editor's peak and
// final resident sizes show that the memory went back.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "document/CellscribeDoc.h"

class ScriptLimitsEndToEndTest : public QObject {
    Q_OBJECT
  private slots:
    void editorSurvivesTheScript_data();
    void editorSurvivesTheScript();
    void stopKeyEndsATimerThatShowsBoxes();

  private:
    QByteArray RunEditor(const QString& file, const QByteArray& script, bool addressLimit,
                         const QByteArray& options, const QString& keys = QStringLiteral("Return"),
                         bool* typed = nullptr);
};

namespace {

using testing_gui::FirstBodyLine;

// Waits for the message box, reads the resident sizes, dismisses the box
// with the keys "$7", notes a box that comes back, types, saves and quits. The sizes (kB) go to "$5": peak and current, as
// the kernel counts them, once the box is up and again after the save.
const char* const kDriver = R"(#!/bin/sh
$6 "$1" --home "$2" "$3" &
pid=$!
box=$(xdotool search --sync --onlyvisible --name "^Cellscribe 3$" | head -n 1)
grep -E "VmHWM|VmRSS" /proc/$pid/status > "$5"
xdotool windowfocus --sync "$box"
xdotool key $7
sleep 1.2
# A script that showed its box again would have it up by now.
if xdotool search --onlyvisible --name "^Cellscribe 3$" >/dev/null; then echo "box again" >> "$5"; fi
wid=$(xdotool search --sync --onlyvisible --name "typed.ced - Cellscribe" | head -n 1)
xdotool windowfocus --sync "$wid"
xdotool type --delay 60 "Hi2"
xdotool key --clearmodifiers ctrl+s
i=0
while [ $i -lt 50 ] && cmp -s "$3" "$4"; do sleep 0.2; i=$((i+1)); done
sleep 0.5
grep -E "VmHWM|VmRSS" /proc/$pid/status >> "$5"
kill $pid
wait $pid 2>/dev/null
exit 0
)";

// The value (kB) of the n-th line that starts with `key` in a status dump.
qint64 Field(const QByteArray& status, const char* key, int n) {
    int seen = 0;
    for (const QByteArray& line : status.split('\n'))
        if (line.startsWith(key) && seen++ == n)
            return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

void ScriptLimitsEndToEndTest::editorSurvivesTheScript_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("addressLimit");
    QTest::addColumn<QByteArray>("options");
    QByteArray huge;
    huge.reserve(50 << 20);
    while (huge.size() < (50 << 20))
        huge += "x = x + 1\r\n";
    QTest::newRow("50 MB of VBScript") << "AutoRun.vbs" << huge << false << QByteArray();
    QByteArray hugeJs = huge;
    hugeJs.replace("\r\n", ";\n");
    QTest::newRow("50 MB of JScript under a 4 GiB address limit")
        << "AutoRun.js" << hugeJs << true << QByteArray();
    // Under the memory bound set on the options page (256 MB here, to keep
    // the machine's memory for other work): stopped with a message.
    QTest::newRow("JScript doubling a string")
        << "AutoRun.js"
        << QByteArray("var s = 'ab';\nfor (var i = 0; i < 40; i++) { s += s; "
                      "s.charCodeAt(s.length - 1); }\nWindow.MessageBox(String(s.length), 'x', 0);\n")
        << true << QByteArray("[Options]\r\nScriptMemoryLimit=256\r\n");
}

// One run of the editor with `file` as its start-up script; the typed text
// must be in the saved file (or `typed` says whether it is). Answers the resident sizes the driver wrote.
QByteArray ScriptLimitsEndToEndTest::RunEditor(const QString& file, const QByteArray& script,
                                               bool addressLimit, const QByteArray& options,
                                               const QString& keys, bool* typed) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (xvfb.isEmpty() || xdotool.isEmpty() || prlimit.isEmpty()) {
        QTest::qFail("xvfb-run, xdotool or prlimit is missing: run scripts/setup.sh", __FILE__,
                     __LINE__);
        return {};
    }
    QTemporaryDir home;
    const QString documentPath = home.filePath(QStringLiteral("typed.ced"));
    {
        CCellscribeDoc document;
        document.NewDocument(DocumentOptions{});
        std::string error;
        document.Save(documentPath.toStdString(), AnsiOutputOptions{}, &error);
    }
    const QString beforeCopy = home.filePath(QStringLiteral("before.ced"));
    QFile::copy(documentPath, beforeCopy);
    const auto write = [&home](const QString& name, const QByteArray& bytes) {
        QFile f(home.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    };
    write(file, script);
    if (!options.isEmpty()) write(QStringLiteral("Cellscribe.ini"), options);
    write(QStringLiteral("drive.sh"), kDriver);
    const QString sizes = home.filePath(QStringLiteral("sizes.txt"));
    const QString limit = addressLimit ? prlimit + QStringLiteral(" --as=4294967296") : QString();

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    run.setProcessEnvironment(env);
    run.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"),
                     QStringLiteral("-screen 0 1280x800x24"), QStringLiteral("sh"),
                     home.filePath(QStringLiteral("drive.sh")),
                     QStringLiteral(CELLSCRIBE_BINARY_DIR "/Cellscribe"), home.path(),
                     documentPath, beforeCopy, sizes, limit, keys});
    if (!run.waitForStarted(10000) || !run.waitForFinished(120000)) {
        QTest::qFail("the editor did not finish under Xvfb", __FILE__, __LINE__);
        return {};
    }
    const QByteArray log = run.readAll();
    const QByteArray after = testing_gui::ReadFile(documentPath);
    if (typed) {
        *typed = FirstBodyLine(after) == QByteArray("Hi2");
    } else if (FirstBodyLine(after) != QByteArray("Hi2")) {
        QTest::qFail(("the typed text is not in the file: " + log).constData(), __FILE__,
                     __LINE__);
        return {};
    }
    return testing_gui::ReadFile(sizes);
}

void ScriptLimitsEndToEndTest::editorSurvivesTheScript() {
    QFETCH(QString, file);
    QFETCH(QByteArray, script);
    QFETCH(bool, addressLimit);
    QFETCH(QByteArray, options);
    // Where the editor is with a script that only shows a message.
    const QByteArray quiet =
        RunEditor(QStringLiteral("AutoRun.js"),
                  "Window.MessageBox('ready', 'Cellscribe 3', 0);\n", addressLimit, options);
    if (QTest::currentTestFailed()) return;
    const QByteArray status = RunEditor(file, script, addressLimit, options);
    if (QTest::currentTestFailed()) return;
    const qint64 baseline = Field(quiet, "VmRSS", 1);
    const qint64 peak = Field(status, "VmHWM", 1), end = Field(status, "VmRSS", 1);
    QVERIFY2(baseline > 0 && peak > 0 && end > 0, (quiet + status).constData());
    qInfo("resident kB: quiet script %lld; this one: peak %lld, at the end %lld", baseline, peak,
          end);
    // What the script took went back: the editor ends within 100 MB of
    // where the quiet script leaves it, and never came near its old growth.
    QVERIFY2(end < baseline + 100 * 1024, (quiet + status).constData());
    QVERIFY2(peak < baseline + 1024 * 1024, (quiet + status).constData());
}

// Ctrl+Break pressed on the keyboard, in the box of a timer that shows one
// box after another: no box comes back, and typing works.
void ScriptLimitsEndToEndTest::stopKeyEndsATimerThatShowsBoxes() {
    const QByteArray script = "Window.SetTimeout(300);\n"
                              "function Window::OnTimeout(id) {\n"
                              "    Window.MessageBox('tick', 'Cellscribe 3', 0);\n"
                              "}\n";
    // Dismissed with Return, the box is back at the next tick, and holds
    // the typing back.
    bool typed = true;
    const QByteArray returned =
        RunEditor(QStringLiteral("AutoRun.js"), script, false, {}, QStringLiteral("Return"), &typed);
    if (QTest::currentTestFailed()) return;
    QVERIFY2(returned.contains("box again"), returned.constData());
    QVERIFY(!typed);
    const QByteArray stopped = RunEditor(QStringLiteral("AutoRun.js"), script, false, {},
                                         QStringLiteral("--clearmodifiers ctrl+Pause"));
    if (QTest::currentTestFailed()) return;
    QVERIFY2(!stopped.contains("box again"), stopped.constData());
}

QTEST_MAIN(ScriptLimitsEndToEndTest)
#include "ScriptLimitsEndToEndTest.moc"
