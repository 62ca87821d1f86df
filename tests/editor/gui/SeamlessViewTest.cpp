// The seamless view sizes the window so the view is exactly the page at 7x14
// pixels a cell plus its 5-pixel margin; the second toggle restores the window.
#include <QMainWindow>
#include <QtTest>

#include "document/CellscribeDoc.h"
#include "view/SeamlessSize.h"

class SeamlessViewTest : public QObject {
    Q_OBJECT
  private slots:
    void togglesTheWindowToThePageAndBack();
    void aViewWithoutAWindowOfItsOwnStaysAsItIs();
};

void SeamlessViewTest::togglesTheWindowToThePageAndBack() {
    CCellscribeDoc doc;
    DocumentOptions options;
    options.pageWidth = 40;
    options.pageHeight = 10;
    doc.NewDocument(options);
    QMainWindow frame;
    auto* view = new QWidget;
    frame.setCentralWidget(view);
    frame.setGeometry(50, 60, 700, 500);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    const QRect before = frame.geometry();
    CSeamlessSize seamless(*view, doc);
    QVERIFY(!seamless.IsSeamless());

    seamless.Toggle();
    QTRY_COMPARE(view->size(), QSize(7 * 40 + 5, 14 * 10 + 5));
    QVERIFY(seamless.IsSeamless());

    seamless.Toggle();
    QTRY_COMPARE(frame.geometry(), before);
    QVERIFY(!seamless.IsSeamless());
}

void SeamlessViewTest::aViewWithoutAWindowOfItsOwnStaysAsItIs() {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    QWidget alone;
    alone.resize(300, 200);
    CSeamlessSize seamless(alone, doc);
    seamless.Toggle();
    QCOMPARE(alone.size(), QSize(300, 200));
}

QTEST_MAIN(SeamlessViewTest)
#include "SeamlessViewTest.moc"
