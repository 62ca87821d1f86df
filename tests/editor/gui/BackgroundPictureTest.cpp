// The background picture is read through the file layer: a FIFO is refused
// at once with the reason, a picture still loads.
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "document/CellscribeDoc.h"
#include "settings/AppOptions.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

class BackgroundPictureTest : public QObject {
    Q_OBJECT
  private slots:
    void loadsAPictureAndRefusesSpecialFiles();
};

void BackgroundPictureTest::loadsAPictureAndRefusesSpecialFiles() {
    QTemporaryDir dir;
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    CAppOptions options;
    options.ResetOptions();
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    QSignalSpy errors(&view, &CCellscribeView::errorMessage);

    const QString png = dir.filePath("back.png");
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(png));
    QVERIFY(view.LoadBackgroundPicture(png));
    QCOMPARE(errors.count(), 0);

    // Opening a FIFO without a writer would block the window for ever.
    const QString fifo = dir.filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QVERIFY(!view.LoadBackgroundPicture(fifo));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(),
             QStringLiteral("文件 %1 无法打开：it is a FIFO").arg(fifo));

    // Readable, but not a picture.
    const QString text = dir.filePath("note.png");
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QVERIFY(!view.LoadBackgroundPicture(text));
    QCOMPARE(errors.count(), 2);
}

QTEST_MAIN(BackgroundPictureTest)
#include "BackgroundPictureTest.moc"
