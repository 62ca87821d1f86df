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
    void xbinPicturesDrawWithTheirOwnFont_data();
    void xbinPicturesDrawWithTheirOwnFont();
};

namespace {

// An XBIN picture of one row: the cells as character and attribute pairs,
// with a font of 8 x 16 glyphs when `font` is not empty (256 or 512 glyphs).
std::string XBinRow(const std::string& pairs, const std::string& font) {
    std::string file("XBIN\x1A", 5);
    const int width = int(pairs.size() / 2);
    file += char(width & 0xFF);
    file += char(width >> 8);
    file += std::string("\x01\x00", 2); // one row
    file += char(16);                    // font height
    std::uint8_t flags = font.empty() ? 0 : 0x02;
    if (font.size() == 512 * 16) flags |= 0x10;
    file += char(flags);
    return file + font + pairs;
}

// A font with nothing drawn but 'A': a checkerboard in the first 256 glyphs,
// and (for 512 glyphs) a full block in the second.
std::string CheckerFont(int glyphs) {
    std::string font(std::size_t(glyphs) * 16, '\0');
    for (int y = 0; y < 16; ++y) {
        font[std::size_t('A') * 16 + std::size_t(y)] = char(y % 2 ? 0x55 : 0xAA);
        if (glyphs == 512) font[std::size_t(256 + 'A') * 16 + std::size_t(y)] = char(0xFF);
    }
    return font;
}

// Whether a rendered pixel shows ink: anything but the black background.
bool Ink(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != QColor(0, 0, 0);
}

} // namespace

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

void CliRenderTest::xbinPicturesDrawWithTheirOwnFont_data() {
    QTest::addColumn<int>("glyphs");
    QTest::addColumn<QByteArray>("pairs");
    // What each cell must show: c checkerboard, f full, b blank.
    QTest::addColumn<QString>("shows");
    // Grey 'A', bright 'A', grey 'B': the font's 'A' each time; 'B' is blank in it.
    QTest::newRow("256 glyphs") << 256 << QByteArray("A\x07" "A\x0F" "B\x07") << "ccb";
    // A bright foreground picks the second 256 glyphs.
    QTest::newRow("512 glyphs") << 512 << QByteArray("A\x07" "A\x0F" "B\x07") << "cfb";
}

void CliRenderTest::xbinPicturesDrawWithTheirOwnFont() {
    QFETCH(int, glyphs);
    QFETCH(QByteArray, pairs);
    QFETCH(QString, shows);
    QTemporaryDir dir;
    const auto render = [&](const std::string& font, const QString& name) {
        const QString in = dir.filePath(name + ".xb");
        QFile file(in);
        if (!file.open(QIODevice::WriteOnly)) return QImage();
        const std::string bytes = XBinRow(pairs.toStdString(), font);
        file.write(bytes.data(), qint64(bytes.size()));
        file.close();
        const QString png = dir.filePath(name + ".png");
        std::ostringstream out, err;
        if (RunCli({"render", in.toStdString(), png.toStdString(), "--cell-width", "8"},
                   CliCommandsWithRender(), out, err) != kCliOk)
            return QImage();
        return QImage(png);
    };
    const QImage own = render(CheckerFont(glyphs), QStringLiteral("own"));
    QCOMPARE(own.size(), QSize(3 * 8, 16));
    for (int cell = 0; cell < 3; ++cell)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                const QChar kind = shows[cell];
                const bool lit = kind == 'f' || (kind == 'c' && ((y % 2 ? 0x55 : 0xAA) >> (7 - x)) & 1);
                QVERIFY2(Ink(own, cell * 8 + x, y) == lit,
                         qPrintable(QStringLiteral("cell %1 pixel %2,%3").arg(cell).arg(x).arg(y)));
            }
    // Without its font the same picture is drawn in the VGA font: an 'A'
    // that is no checkerboard, and a 'B' with ink.
    const QImage vga = render(std::string(), QStringLiteral("vga"));
    QCOMPARE(vga.size(), own.size());
    int differing = 0, inkOfB = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
            differing += Ink(vga, x, y) != Ink(own, x, y);
            inkOfB += Ink(vga, 16 + x, y);
        }
    QVERIFY(differing > 20);
    QVERIFY(inkOfB > 10);
}

QTEST_MAIN(CliRenderTest)
#include "CliRenderTest.moc"
