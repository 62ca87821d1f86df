// The bundled examples open in the editor as the README promises.
#include <QDir>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"

using namespace testing_gui;

class AppExampleTest : public QObject {
    Q_OBJECT
  private slots:
    void animationOpensFromCommandLine();
    void everyExampleOpens_data();
    void everyExampleOpens();
};

void AppExampleTest::animationOpensFromCommandLine() {
    Editor editor;
    MessageRecorder messages;
    QVERIFY(editor.Start({QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples/night-harbour.ced")}));
    QCOMPARE(int(messages.requests.size()), 0);
    CCellscribeDoc& doc = editor.app->Document();
    QCOMPARE(doc.FrameCount(), 8);
    QCOMPARE(doc.PageWidth(), 80);
    QCOMPARE(doc.PageHeight(), 24);
    QVERIFY(!doc.IsModified());
    QCOMPARE(editor.app->MainFrame()->windowTitle(),
             QStringLiteral("night-harbour.ced[*] - Cellscribe"));
    // The frames differ: it is an animation, not eight copies.
    QVERIFY(editor.app->MainFrame()->ExecuteCommand(cmd::NextFrame));
    QCOMPARE(doc.CurrentFrame(), 1);
    bool differs = false;
    for (int y = 0; y < 24 && !differs; ++y)
        for (int x = 0; x < 80 && !differs; ++x)
            differs = doc.Page(0).Byte(x, y) != doc.Page(1).Byte(x, y);
    QVERIFY(differs);
}

void AppExampleTest::everyExampleOpens_data() {
    QTest::addColumn<QString>("path");
    const QDir dir(QStringLiteral(CELLSCRIBE_SOURCE_DIR "/examples"));
    for (const QString& name : dir.entryList({"*.ans", "*.ced"}, QDir::Files))
        QTest::newRow(qPrintable(name)) << dir.filePath(name);
}

void AppExampleTest::everyExampleOpens() {
    QFETCH(QString, path);
    Editor editor;
    QVERIFY(editor.Start());
    MessageRecorder messages;
    QVERIFY(editor.app->OpenDocumentFile(path));
    QCOMPARE(int(messages.requests.size()), 0);
    QVERIFY(editor.app->Document().PageWidth() >= 1);
    QCOMPARE(editor.app->RecentFiles().Size(), 1);
}

QTEST_MAIN(AppExampleTest)
#include "AppExampleTest.moc"
