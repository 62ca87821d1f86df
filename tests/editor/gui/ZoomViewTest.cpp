// Zoom in the real view: whole-pixel steps in every canvas mode, the fit
// window's smallest cell and its scrolling, Ctrl+wheel about the mouse, the
// keys and menu items in the editor, and the zoom a new window starts with.
#include <QAction>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "frame/MainFrame.h"
#include "page/AnsiPage.h"
#include "settings/AppOptions.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

// A page of `width` x `height` with letters and Chinese characters in colours.
void FillPage(CCellscribeDoc& doc, int width, int height) {
    QVERIFY(doc.ResizeAll(width, height));
    CAnsiPage& page = doc.CurrentPage();
    const char* text = "Ao\xd6\xd0\xce\xc4#";
    for (int row = 0; row < height; ++row)
        for (int column = 0; column + 6 <= width; column += 6)
            for (int i = 0; i < 6; ++i) {
                CellAttr a;
                a.foreground = 1 + (row + column / 6) % 7;
                a.background = (row + i) % 3;
                page.SetCell(column + i, row, static_cast<std::uint8_t>(text[i]), a);
            }
}

void SendWheel(CCellscribeView& view, const QPoint& at, int notches, Qt::KeyboardModifiers mods) {
    const QPoint global = view.viewport()->mapToGlobal(at);
    QWheelEvent event(QPointF(at), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &event);
}

// Shown at exactly `size`: no scroll bars take from the viewport.
bool ShowAt(CCellscribeView& view, const QSize& size) {
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(size);
    view.show();
    return QTest::qWaitForWindowExposed(&view) && view.viewport()->size() == size;
}

} // namespace

class ZoomViewTest : public QObject {
    Q_OBJECT
  private slots:
    void stepsInEveryMode_data();
    void stepsInEveryMode();
    void fitWindowMinimumScrollsABigPage();
    void zoomedGlyphsArePixelExact();
    void ctrlWheelZoomsAboutTheMouse();
    void newViewStartsWithTheRememberedZoom();
    void editorKeysAndMenuItems();
};

void ZoomViewTest::stepsInEveryMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("base");
    // 80 x 24 in 800 x 480 pixels: fit window 10, fit width 10, 40 columns 20, FixGridSize 6.
    QTest::newRow("fit window") << 0 << 10;
    QTest::newRow("fit width") << 1 << 10;
    QTest::newRow("fixed columns") << 2 << 20;
    QTest::newRow("fixed cell size") << 3 << 6;
}

void ZoomViewTest::stepsInEveryMode() {
    QFETCH(int, mode);
    QFETCH(int, base);
    CCellscribeDoc doc;
    FillPage(doc, 80, 24);
    CAppOptions options;
    options.CanvasMode = mode;
    options.FixColCount = 40;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    QVERIFY(ShowAt(view, QSize(800, 480)));
    QCOMPARE(view.CellWidth(), base);

    view.ZoomIn();
    view.ZoomIn();
    view.ZoomIn();
    QCOMPARE(view.Zoom(), 3);
    QCOMPARE(view.CellWidth(), base + 3);
    QCOMPARE(view.CellHeight(), 2 * (base + 3));
    QCOMPARE(model->Zoom, 3);
    view.ZoomOut();
    QCOMPARE(view.CellWidth(), base + 2);
    view.ZoomReset();
    QCOMPARE(view.CellWidth(), base);
    QCOMPARE(model->Zoom, 0);
    // Down to one pixel and no further.
    for (int i = 0; i < base + 5; ++i)
        view.ZoomOut();
    QCOMPARE(view.CellWidth(), 1);
    QCOMPARE(view.Zoom(), 1 - base);
    view.ZoomIn();
    QCOMPARE(view.CellWidth(), 2);
}

void ZoomViewTest::fitWindowMinimumScrollsABigPage() {
    CCellscribeDoc doc;
    FillPage(doc, 512, 200);
    CAppOptions options;
    options.CanvasMode = 0;
    options.FitMinCellWidth = 1;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.resize(1000, 700);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The formula alone: 1 x 2 cells, the whole page in view, nothing to scroll.
    QCOMPARE(view.CellWidth(), 1);
    QCOMPARE(view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);

    // The minimum holds; the page is larger than the window and scrolls.
    model.SetInt("FitMinCellWidth", 6);
    QCOMPARE(view.CellWidth(), 6);
    const QSize vp = view.viewport()->size();
    QCOMPARE(view.horizontalScrollBar()->maximum(), 512 * 6 - vp.width());
    QCOMPARE(view.verticalScrollBar()->maximum(), 200 * 12 - vp.height());
    // A small page keeps the formula's larger cells.
    QVERIFY(doc.ResizeAll(40, 10));
    view.RecalcLayout(0, 0, true);
    QCOMPARE(view.CellWidth(), std::min(vp.width() / 40, vp.height() / 20));
}

void ZoomViewTest::zoomedGlyphsArePixelExact() {
    // Fit window zoomed to a width draws exactly what the fixed cell size draws
    // at that width: glyphs are laid out at the cell size, never scaled.
    CCellscribeDoc doc;
    FillPage(doc, 30, 6);
    CAppOptions zoomedOptions;
    zoomedOptions.CanvasMode = 0;
    zoomedOptions.FitMinCellWidth = 1;
    COptionsModel zoomedModel(zoomedOptions);
    CCellscribeView zoomed(doc, zoomedModel);
    QVERIFY(ShowAt(zoomed, QSize(240, 96)));
    QCOMPARE(zoomed.CellWidth(), 8);
    for (int step = 1; step <= 3; ++step) {
        zoomed.SetZoom(step);
        const int width = 8 + step;
        QCOMPARE(zoomed.CellWidth(), width);
        CAppOptions fixedOptions;
        fixedOptions.CanvasMode = 3;
        fixedOptions.FixGridSize = width;
        COptionsModel fixedModel(fixedOptions);
        CCellscribeView fixed(doc, fixedModel);
        fixed.RecalcLayout(240, 96, true);
        QCOMPARE(fixed.CellWidth(), width);
        const QRect page(0, 0, 30 * width, 6 * 2 * width);
        const QImage a = zoomed.RenderPagePixels(page);
        const QImage b = fixed.RenderPagePixels(page);
        QVERIFY(!a.isNull());
        QCOMPARE(a, b);
    }
}

void ZoomViewTest::ctrlWheelZoomsAboutTheMouse() {
    CCellscribeDoc doc;
    FillPage(doc, 200, 100);
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 8;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.resize(600, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.horizontalScrollBar()->setValue(400);
    view.verticalScrollBar()->setValue(320);
    const QPoint mouse(100, 80);
    // Page pixel (500, 400) is cell (62, 25) at 8 x 16.
    const int column = (400 + mouse.x()) / 8, row = (320 + mouse.y()) / 16;

    SendWheel(view, mouse, 1, Qt::NoModifier);
    QCOMPARE(view.CellWidth(), 8); // the plain wheel scrolls
    view.horizontalScrollBar()->setValue(400);
    view.verticalScrollBar()->setValue(320);

    SendWheel(view, mouse, 2, Qt::ControlModifier);
    QCOMPARE(view.Zoom(), 2);
    QCOMPARE(view.CellWidth(), 10);
    const int x = view.horizontalScrollBar()->value() + mouse.x();
    const int y = view.verticalScrollBar()->value() + mouse.y();
    QCOMPARE(x / 10, column);
    QCOMPARE(y / 20, row);

    SendWheel(view, mouse, -3, Qt::ControlModifier);
    QCOMPARE(view.CellWidth(), 7);
}

void ZoomViewTest::newViewStartsWithTheRememberedZoom() {
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 8;
    COptionsModel model(options);
    {
        CCellscribeView first(doc, model);
        first.ZoomIn();
        first.ZoomIn();
    }
    CCellscribeView second(doc, model);
    QCOMPARE(second.Zoom(), 2);
    QCOMPARE(second.CellWidth(), 10);
    // Each window keeps its own steps: the second one's change does not move the first.
    CCellscribeView third(doc, model);
    third.ZoomOut();
    QCOMPARE(second.CellWidth(), 10);
    QCOMPARE(third.CellWidth(), 9);
}

void ZoomViewTest::editorKeysAndMenuItems() {
    Editor editor;
    QVERIFY(editor.Start());
    CMainFrame* frame = editor.app->MainFrame();
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    CCellscribeView* view = frame->View();
    view->setFocus();
    const int base = view->CellWidth();
    QVERIFY(base > 0);
    QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(view->CellWidth(), base + 1);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(view->CellWidth(), base - 1);
    QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier);
    QCOMPARE(view->CellWidth(), base);
    // Ctrl+0 on the main row stays the "no foreground colour" key.
    QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(view->CellWidth(), base);
    QVERIFY(frame->ExecuteCommand(cmd::ZoomIn));
    QCOMPARE(view->CellWidth(), base + 1);
    QAction* zoomIn = frame->Action(cmd::ZoomIn);
    QVERIFY(zoomIn);
    QVERIFY(zoomIn->text().startsWith(QStringLiteral("放大(&I)")));
    QVERIFY(zoomIn->text().contains(QLatin1Char('\t')));
    frame->ExecuteCommand(cmd::ZoomReset);
    QCOMPARE(view->CellWidth(), base);
    editor.Close();
}

QTEST_MAIN(ZoomViewTest)
#include "ZoomViewTest.moc"
