// The background picture is read through the file layer: a FIFO is refused
// at once with the reason, a picture still loads, and a failed load keeps
// the picture shown so far.
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "view/BackgroundPicture.h"

class BackgroundPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void loadsAPictureAndRefusesSpecialFiles();
};

void BackgroundPictureTest::loadsAPictureAndRefusesSpecialFiles() {
    QTemporaryDir dir;
    CBackgroundPicture picture;
    QVERIFY(picture.IsNull());
    QVERIFY(picture.Image() == nullptr);

    const QString png = dir.filePath("back.png");
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(png));
    QString error;
    QVERIFY(picture.Load(png, &error));
    QVERIFY(error.isEmpty());
    QVERIFY(picture.Image() != nullptr);
    QCOMPARE(picture.Image()->size(), QSize(4, 2));
    QCOMPARE(picture.Image()->format(), QImage::Format_RGB32);
    QCOMPARE(picture.Image()->pixelColor(3, 1), QColor(Qt::red));

    // Opening a FIFO without a writer would block the window for ever.
    const QString fifo = dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QVERIFY(!picture.Load(fifo, &error));
    QCOMPARE(error, QStringLiteral("文件 %1 无法打开：it is a FIFO").arg(fifo));
    QVERIFY(!picture.IsNull()); // the red picture stays

    // Readable, but not a picture.
    const QString text = dir.filePath("note.png");
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    error.clear();
    QVERIFY(!picture.Load(text, &error));
    QCOMPARE(error, QStringLiteral("文件 %1 无法打开").arg(text));
    QCOMPARE(picture.Image()->pixelColor(0, 0), QColor(Qt::red));

    picture.Clear();
    QVERIFY(picture.IsNull());
}

QTEST_MAIN(BackgroundPictureTest)
#include "BackgroundPictureTest.moc"
