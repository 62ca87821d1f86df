// The clipboard's delayed plain text: rendered from "clipboard.tmp" only when
// asked, in the ESC form of the EscType and window title of that moment, as
// Unicode; the private block is there at once.
#include <QTemporaryDir>
#include <QtTest>

#include "clipboard/PrivateFormat.h"
#include "qtclipboard/DelayedTextMime.h"

class DelayedTextMimeTest : public QObject {
    Q_OBJECT
  private slots:
    void rendersWithTheRuleOfTheMomentOfAsking_data();
    void rendersWithTheRuleOfTheMomentOfAsking();
    void fileIsReadOnceAndRemoved();
    void offersThePrivateBlockWhenThereIsOne();
    void finalRenderingOutlivesTheFile();
};

void DelayedTextMimeTest::rendersWithTheRuleOfTheMomentOfAsking_data() {
    QTest::addColumn<int>("escType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    const QString single = QStringLiteral("\x1b[1;31m\u4e00\x1b[m");
    const QString doubled = QStringLiteral("\x1b\x1b[1;31m\u4e00\x1b\x1b[m");
    QTest::newRow("single") << 0 << QString() << single;
    QTest::newRow("double") << 1 << QStringLiteral("S-Term") << doubled;
    QTest::newRow("auto, S-Term") << 2 << QStringLiteral("S-Term 3.0") << single;
    QTest::newRow("auto, other") << 2 << QStringLiteral("xterm") << doubled;
}

void DelayedTextMimeTest::rendersWithTheRuleOfTheMomentOfAsking() {
    QFETCH(int, escType);
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    CClipboardTempFile file(dir.path().toStdString());
    QVERIFY(file.Write("\x1b\x1b[1;31m\xD2\xBB\x1b\x1b[m"));
    int titleAsked = 0;
    int option = 1; // changed after the copy: the request decides
    CDelayedTextMime mime(
        file, [&] { return option; },
        [&] {
            ++titleAsked;
            return title.toStdString();
        });
    option = escType;
    QVERIFY(mime.hasText());
    QCOMPARE(mime.text(), expected);
    QCOMPARE(QString::fromUtf8(mime.data(QStringLiteral("text/plain;charset=utf-8"))), expected);
    QCOMPARE(titleAsked > 0, escType == 2);
}

void DelayedTextMimeTest::fileIsReadOnceAndRemoved() {
    QTemporaryDir dir;
    CClipboardTempFile file(dir.path().toStdString());
    QVERIFY(file.Write("abc"));
    CDelayedTextMime mime(
        file, [] { return 0; }, [] { return std::string(); });
    QVERIFY(file.Exists()); // nothing read before a request
    QCOMPARE(mime.text(), QStringLiteral("abc"));
    QVERIFY(!file.Exists());
    // A later copy writes the file again; this clipboard still holds its own text.
    QVERIFY(file.Write("other"));
    QCOMPARE(mime.text(), QStringLiteral("abc"));
}

void DelayedTextMimeTest::offersThePrivateBlockWhenThereIsOne() {
    QTemporaryDir dir;
    CDelayedTextMime mime(
        CClipboardTempFile(dir.path().toStdString()), [] { return 0; },
        [] { return std::string(); });
    const QString privateMime = QString::fromLatin1(clipformat::kPrivateMime);
    QVERIFY(!mime.hasFormat(privateMime));
    CClipBlock block;
    block.widthMinus1 = 0;
    block.heightMinus1 = 0;
    block.attrs = {CellAttr()};
    block.bytes = {'Q'};
    const std::string bytes = clipformat::EncodePrivate(block);
    mime.SetPrivateBlock(QByteArray(bytes.data(), static_cast<int>(bytes.size())));
    QVERIFY(mime.hasFormat(privateMime));
    QVERIFY(mime.formats().indexOf(privateMime) < mime.formats().indexOf("text/plain"));
    const QByteArray back = mime.data(privateMime);
    const auto decoded = clipformat::DecodePrivate(std::string_view(back.data(), back.size()));
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->bytes.at(0), std::uint8_t('Q'));
}

void DelayedTextMimeTest::finalRenderingOutlivesTheFile() {
    QTemporaryDir dir;
    CClipboardTempFile file(dir.path().toStdString());
    QVERIFY(file.Write("\x1b\x1b[m"));
    int option = 0;
    CDelayedTextMime mime(
        file, [&] { return option; }, [] { return std::string(); });
    mime.RenderFinal();
    QVERIFY(!file.Exists());
    option = 1; // the rendering at exit is what stays
    QCOMPARE(mime.text(), QStringLiteral("\x1b[m"));
}

QTEST_MAIN(DelayedTextMimeTest)
#include "DelayedTextMimeTest.moc"
