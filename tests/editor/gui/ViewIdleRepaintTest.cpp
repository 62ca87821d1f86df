// What the view repaints while nobody works: nothing on a page without a
// blinking cell, only the blinking cells at a blink phase, only the caret's
// cell when the caret flashes. Paint events are counted at the viewport.
#include <QScrollBar>
#include <QtTest>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

namespace {

struct Fixture {
    CCellscribeDoc doc;
    COptionsModel options;
    CCellscribeView view{doc, options};
    Fixture() { view.resize(700, 400); }
    CAnsiPage& Page() { return doc.CurrentPage(); }
    void Blink(int left, int row, int right) {
        for (int column = left; column <= right; ++column) {
            CellAttr a = Page().Attr(column, row);
            a.blink = 1;
            Page().SetAttr(column, row, a);
        }
    }
    // Window pixels of page cells (the view is not scrolled).
    QRect Pixels(int left, int row, int right) const {
        const int w = view.CellWidth();
        return QRect(left * w, row * 2 * w, (right - left + 1) * w, 2 * w);
    }
};

class CPaintSpy : public QObject {
  public:
    explicit CPaintSpy(QWidget* w) { w->installEventFilter(this); }
    QRegion region;
    int events = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            region += static_cast<QPaintEvent*>(event)->region();
            ++events;
        }
        return false;
    }
};

// Shows the view without focus and lets its first paints pass.
void ShowSettled(Fixture& f, CPaintSpy& spy) {
    f.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    f.view.clearFocus();
    QTRY_VERIFY(spy.events > 0);
    QCoreApplication::processEvents();
    spy.region = QRegion();
    spy.events = 0;
}

} // namespace

class ViewIdleRepaintTest : public QObject {
    Q_OBJECT
  private slots:
    void pageWithoutBlinkingCellsIsNeverRepainted();
    void blinkPhaseRepaintsOnlyTheBlinkingCells();
    void timerFollowsTheBlinkingCellsInView();
    void caretFlashRepaintsOnlyTheCaretCell();
};

void ViewIdleRepaintTest::pageWithoutBlinkingCellsIsNeverRepainted() {
    Fixture f;
    f.Page().SetCell(3, 2, 'x', CellAttr::Reset(0));
    CPaintSpy spy(f.view.viewport());
    ShowSettled(f, spy);
    QVERIFY(!f.view.BlinkTimerActive());
    // Two blink periods: the timer would have repainted twice.
    QTest::qWait(2 * CCellscribeView::kBlinkMs + 200);
    QCOMPARE(spy.events, 0);
    QVERIFY(spy.region.isEmpty());
}

void ViewIdleRepaintTest::blinkPhaseRepaintsOnlyTheBlinkingCells() {
    Fixture f;
    for (int column = 0; column < 20; ++column) {
        f.Page().SetByte(column, 2, static_cast<std::uint8_t>("steadyBLKsteady-text"[column]));
        f.Page().SetByte(column, 4, static_cast<std::uint8_t>("steady-tex\xd2\xbb-text..."[column]));
    }
    f.Blink(6, 2, 8);
    // A double-byte character whose trail alone blinks: its lead is redrawn too.
    f.Page().SetByte(10, 4, 0xd2);
    f.Page().SetByte(11, 4, 0xbb);
    f.Blink(11, 4, 11);
    CPaintSpy spy(f.view.viewport());
    ShowSettled(f, spy);
    QVERIFY(f.view.BlinkTimerActive());
    const bool phase = f.view.BlinkPhase();
    QTRY_VERIFY_WITH_TIMEOUT(f.view.BlinkPhase() != phase, 3 * CCellscribeView::kBlinkMs);
    QTRY_VERIFY(spy.events > 0);
    QCoreApplication::processEvents();
    // Each run with a cell on each side, where a glyph's edge may reach.
    const QRegion runs = QRegion(f.Pixels(5, 2, 9)).united(f.Pixels(9, 4, 12));
    QCOMPARE(spy.region, runs);

    // The phase set from outside shows the same way.
    f.view.SetBlinkPhase(false);
    QCoreApplication::processEvents();
    const QImage shown = f.view.viewport()->grab().toImage();
    spy.region = QRegion();
    f.view.SetBlinkPhase(true);
    QTRY_VERIFY(!spy.region.isEmpty());
    QCOMPARE(spy.region, runs);
    QCoreApplication::processEvents();
    const QImage blank = f.view.viewport()->grab().toImage();
    // On the screen too, only the blinking characters change.
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != blank.pixel(x, y)) {
                ++changed;
                QVERIFY2(runs.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(changed > 0);
    const QByteArray dir = qgetenv("CELLSCRIBE_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        shown.save(QString::fromLocal8Bit(dir) + QStringLiteral("/blink-shown.png"));
        blank.save(QString::fromLocal8Bit(dir) + QStringLiteral("/blink-blank.png"));
    }
}

void ViewIdleRepaintTest::timerFollowsTheBlinkingCellsInView() {
    Fixture f;
    QVERIFY(f.doc.ResizeAll(80, 400));
    CPaintSpy spy(f.view.viewport());
    ShowSettled(f, spy);
    QVERIFY(!f.view.BlinkTimerActive());

    // A cell that starts to blink starts the timer; when it stops, the timer stops.
    f.Blink(1, 1, 1);
    f.doc.NotifyCellsChanged(f.doc.CurrentFrame(), CellRect::Cell(1, 1));
    QVERIFY(f.view.BlinkTimerActive());
    CellAttr plain = f.Page().Attr(1, 1);
    plain.blink = 0;
    f.Page().SetAttr(1, 1, plain);
    f.doc.NotifyCellsChanged(f.doc.CurrentFrame(), CellRect::Cell(1, 1));
    QVERIFY(!f.view.BlinkTimerActive());
    QVERIFY(!f.view.BlinkPhase());

    // Scrolled out of view, a blinking cell does not keep the timer; back in view it does.
    f.Blink(1, 1, 1);
    f.doc.NotifyCellsChanged(f.doc.CurrentFrame(), CellRect::Cell(1, 1));
    QVERIFY(f.view.BlinkTimerActive());
    f.view.verticalScrollBar()->setValue(f.view.verticalScrollBar()->maximum());
    QVERIFY(!f.view.BlinkTimerActive());
    f.view.verticalScrollBar()->setValue(0);
    QVERIFY(f.view.BlinkTimerActive());

    // A blinking cell on another frame is not in view either.
    QVERIFY(f.doc.InsertFrames(1, true, false));
    f.doc.ShowFrame(1);
    QVERIFY(!f.view.BlinkTimerActive());
    f.doc.ShowFrame(0);
    QVERIFY(f.view.BlinkTimerActive());
}

void ViewIdleRepaintTest::caretFlashRepaintsOnlyTheCaretCell() {
    Fixture f;
    f.view.Session().MoveCaretTo(6, 3, CEditSession::CaretCell::AsGiven);
    CPaintSpy spy(f.view.viewport());
    ShowSettled(f, spy);
    f.view.activateWindow();
    f.view.setFocus();
    QTRY_VERIFY(f.view.hasFocus());
    QTRY_VERIFY(spy.events > 0); // the caret drawn on focus
    QCoreApplication::processEvents();
    spy.region = QRegion();
    spy.events = 0;
    QVERIFY(!f.view.BlinkTimerActive());
    // A few flashes, each the caret's cell alone.
    QTRY_VERIFY_WITH_TIMEOUT(spy.events >= 2, 4 * QApplication::cursorFlashTime());
    QCOMPARE(spy.region, QRegion(f.view.CaretRect()));
    QCOMPARE(f.view.CaretRect(), f.Pixels(6, 3, 6));
}

QTEST_MAIN(ViewIdleRepaintTest)
#include "ViewIdleRepaintTest.moc"
