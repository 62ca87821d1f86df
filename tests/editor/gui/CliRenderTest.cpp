// cellscribe-cli render: a frame through the canvas paint routine into a PNG.
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <sstream>
#include <sys/stat.h>

#include "cli/RenderCommand.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiReader.h"

class CliRenderTest : public QObject {
    Q_OBJECT
  private slots:
    void rendersTheChosenFrameAtTheCellWidth();
    void refusesBadArguments_data();
    void refusesBadArguments();
    void writesDevicesDirectly();
};

void CliRenderTest::rendersTheChosenFrameAtTheCellWidth() {
    QTemporaryDir dir;
    const std::string docPath = dir.filePath("two.ced").toStdString();
    {
        CCellscribeDoc doc;
        DocumentOptions options;
        options.pageWidth = 10;
        options.pageHeight = 3;
        doc.NewDocument(options);
        doc.InsertFrames(1, true, false);
        // Frame 1: a blue background on the first cell of the second row.
        ReadAnsi(doc.Page(1), 0, 1, "\x1b[44m ", false, kPasteAll, 0);
        std::string error;
        QVERIFY(doc.Save(docPath, AnsiOutputOptions{}, &error));
    }
    const QString png = dir.filePath("out.png");
    std::ostringstream out, err;
    const int rc =
        RunCli({"render", docPath, png.toStdString(), "--frame", "2", "--cell-width", "6"},
               CliCommandsWithRender(), out, err);
    QCOMPARE(rc, kCliOk);
    QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(10 * 6, 3 * 12));
    QCOMPARE(image.pixelColor(3, 12 + 6), QColor(0x00, 0x00, 0x80)); // the blue cell
    QCOMPARE(image.pixelColor(6 + 3, 12 + 6), QColor(0, 0, 0));      // its black neighbour
}

void CliRenderTest::refusesBadArguments_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("missing output") << QStringList{"render", "in.ans"};
    QTest::newRow("cell width zero")
        << QStringList{"render", "in.ans", "o.png", "--cell-width", "0"};
    QTest::newRow("cell width not a number")
        << QStringList{"render", "in.ans", "o.png", "--cell-width", "x"};
    QTest::newRow("unknown option") << QStringList{"render", "in.ans", "o.png", "--grid"};
    QTest::newRow("frame 0: frames count from 1")
        << QStringList{"render", "in.ans", "o.png", "--frame", "0"};
    QTest::newRow("frame past the last")
        << QStringList{"render", "in.ans", "o.png", "--frame", "2"};
    QTest::newRow("unreadable input") << QStringList{"render", "/nonexistent/in.ans", "o.png"};
}

void CliRenderTest::refusesBadArguments() {
    QFETCH(QStringList, args);
    QTemporaryDir dir;
    // A readable input, so each row fails for its own reason.
    QFile input(dir.filePath("in.ans"));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write("\x1b[31mred\r\n");
    input.close();
    std::vector<std::string> argv;
    for (const QString& a : args) {
        if (a == "o.png" || a == "in.ans")
            argv.push_back(dir.filePath(a).toStdString());
        else
            argv.push_back(a.toStdString());
    }
    std::ostringstream out, err;
    QCOMPARE(RunCli(argv, CliCommandsWithRender(), out, err), kCliFailed);
    QVERIFY(!err.str().empty());
    QVERIFY(!QFile::exists(dir.filePath("o.png")));
}

void CliRenderTest::writesDevicesDirectly() {
    QTemporaryDir dir;
    const QString in = dir.filePath("in.ans");
    QFile input(in);
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write("\x1b[31mred\r\n");
    input.close();
    std::ostringstream out, err;
    QCOMPARE(RunCli({"render", in.toStdString(), "/dev/null"}, CliCommandsWithRender(), out, err),
             kCliOk);
    struct stat st;
    QCOMPARE(::stat("/dev/null", &st), 0);
    QVERIFY(S_ISCHR(st.st_mode));
    QCOMPARE(RunCli({"render", in.toStdString(), "/dev/full"}, CliCommandsWithRender(), out, err),
             kCliFailed);
    QCOMPARE(QString::fromStdString(err.str()),
             QStringLiteral("cellscribe-cli: cannot write /dev/full: no space left on device\n"));
}

QTEST_MAIN(CliRenderTest)
#include "CliRenderTest.moc"
