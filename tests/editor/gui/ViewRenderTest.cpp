// The canvas paint routine through RenderFrameToPng and the real view:
// cell sizes, layers, block shapes without gaps, grid, blink and halves.
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>
#include <QtTest>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "page/AnsiReader.h"
#include "settings/AppOptions.h"
#include "settings/OptionsModel.h"
#include "render/CanvasPainter.h"
#include "view/CellscribeView.h"
#include "render/RenderToPng.h"
#include "render/ViewFonts.h"
#include "render/ThumbnailRenderer.h"

namespace {

QRgb Palette(int i) {
    return 0xFF000000u | kPalette[i];
}

CellAttr Colours(int fg, int bg) {
    CellAttr a;
    a.foreground = fg;
    a.background = bg;
    return a;
}

void Put(CAnsiPage& page, int column, int row, const char* bytes, const CellAttr& attr) {
    for (int i = 0; bytes[i]; ++i)
        page.SetCell(column + i, row, static_cast<std::uint8_t>(bytes[i]), attr);
}

QImage Render(const CAnsiPage& page, int cellWidth) {
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/frame.png").toStdString();
    std::string error;
    if (!RenderFrameToPng(page, path, cellWidth, &error)) {
        qWarning("render failed: %s", error.c_str());
        return QImage();
    }
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
}

// Pixels of one cell rectangle that differ from `colour`.
int Mismatches(const QImage& image, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) != colour) ++n;
    return n;
}

int CountColour(const QImage& image, const QRect& r, QRgb colour) {
    return r.width() * r.height() - Mismatches(image, r, colour);
}

} // namespace

class ViewRenderTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void cellSizeRules_data();
    void cellSizeRules();
    void pngHasThePageSize();
    void pngHoldsTheWholePaintAcrossBands_data();
    void pngHoldsTheWholePaintAcrossBands();
    void blocksFillTheirCellsWithoutGaps_data();
    void blocksFillTheirCellsWithoutGaps();
    void boxLinesJoinAcrossCells();
    void layers_data();
    void layers();
    void blinkPhaseBlanksButKeepsUnderline();
    void gridLinesUseTheTwoGreys();
    void gridMatchesThePatternBrushAtAnyOffset_data();
    void gridMatchesThePatternBrushAtAnyOffset();
    void gridNeverCoversAGlyph();
    void thumbnailFillsItsBoxKeepingTheAspect_data();
    void thumbnailFillsItsBoxKeepingTheAspect();
    void gridKeepsToTheCallersClip_data();
    void gridKeepsToTheCallersClip();
    void gridIsDrawnThroughAScaledPainter();
    void updateStartingOnATrailDrawsTheWholeCharacter();
    void halvesOfDifferentColourKeepTheirColours();
    void chineseTextStaysInsideItsCells();
    void selectionFrame();
    void renderRefusesBadArguments();
};

void ViewRenderTest::cellSizeRules_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("fixCols");
    QTest::addColumn<int>("fixGrid");
    QTest::addColumn<int>("fitMin");
    QTest::addColumn<int>("expect");
    QTest::newRow("fit window 560x336 on 80x24") << 0 << QSize(560, 336) << 80 << 6 << 6 << 7;
    QTest::newRow("fit window limited by height") << 0 << QSize(1000, 240) << 80 << 6 << 1 << 5;
    QTest::newRow("fit window held at its minimum") << 0 << QSize(1000, 240) << 80 << 6 << 6 << 6;
    QTest::newRow("fit width 40 pixels is one") << 1 << QSize(40, 300) << 80 << 6 << 6 << 1;
    QTest::newRow("fit width 800") << 1 << QSize(800, 100) << 80 << 6 << 6 << 10;
    QTest::newRow("fixed columns 40") << 2 << QSize(480, 100) << 40 << 6 << 6 << 12;
    QTest::newRow("fixed cell size") << 3 << QSize(100, 100) << 80 << 11 << 6 << 11;
}

void ViewRenderTest::cellSizeRules() {
    QFETCH(int, mode);
    QFETCH(QSize, client);
    QFETCH(int, fixCols);
    QFETCH(int, fixGrid);
    QFETCH(int, fitMin);
    QFETCH(int, expect);
    CCellscribeDoc doc;
    CAppOptions options;
    options.FitMinCellWidth = fitMin;
    options.CanvasMode = mode;
    options.FixColCount = fixCols;
    options.FixGridSize = fixGrid;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(client.width(), client.height(), true);
    QCOMPARE(view.CellWidth(), expect);
    QCOMPARE(view.CellHeight(), 2 * expect);
}

void ViewRenderTest::pngHasThePageSize() {
    CAnsiPage page;
    page.Resize(10, 3);
    const QImage image = Render(page, 8);
    QCOMPARE(image.size(), QSize(80, 48));
    QCOMPARE(Mismatches(image, image.rect(), Palette(0)), 0); // blank page is black
}

void ViewRenderTest::pngHoldsTheWholePaintAcrossBands_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cellWidth");
    // The export paints and compresses bands of rows apart; heights that end
    // inside a band, on a band edge and in one band.
    QTest::newRow("one band") << 5 << 8;
    QTest::newRow("several bands, last one short") << 83 << 8;
    QTest::newRow("bands of one row") << 9 << 64;
    QTest::newRow("odd cell width") << 120 << 5;
}

void ViewRenderTest::pngHoldsTheWholePaintAcrossBands() {
    QFETCH(int, rows);
    QFETCH(int, cellWidth);
    CAnsiPage page;
    page.Resize(23, rows);
    static const char text[] = "Cellscribe \xd6\xd0\xce\xc4 \xa8\x80\xa1\xf1 ANSI ";
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c + 1 < 23; ++c) {
            CellAttr a = Colours((r + c / 3) % 8, (r / 2 + c / 5) % 8);
            a.underline = (r + c) % 7 == 0;
            page.SetCell(c, r, static_cast<std::uint8_t>(text[(r * 5 + c) % (sizeof text - 1)]), a);
        }
    QImage whole(23 * cellWidth, rows * 2 * cellWidth, QImage::Format_RGB32);
    {
        QPainter p(&whole);
        CanvasStyle style;
        style.cellWidth = cellWidth;
        CCanvasPainter canvas;
        canvas.Paint(p, page, whole.rect(), style);
    }
    const QImage png = Render(page, cellWidth);
    QCOMPARE(png.size(), whole.size());
    QCOMPARE(png, whole);
}

void ViewRenderTest::blocksFillTheirCellsWithoutGaps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QRect>("filled"); // in units of 1/8 of the 2-cell box
    QTest::newRow("full block") << QByteArray("\xa8\x80") << QRect(0, 0, 8, 8);
    QTest::newRow("left half") << QByteArray("\xa8\x84") << QRect(0, 0, 4, 8);
    QTest::newRow("lower half") << QByteArray("\xa8\x7b") << QRect(0, 4, 8, 4);
}

void ViewRenderTest::blocksFillTheirCellsWithoutGaps() {
    QFETCH(QByteArray, bytes);
    QFETCH(QRect, filled);
    const int w = 8, box = 2 * w;
    CAnsiPage page;
    page.Resize(8, 2);
    // Three characters side by side on two rows: seams must not show.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 6; c += 2)
            Put(page, c, row, bytes.constData(), Colours(2, 4));
    const QImage image = Render(page, w);
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < 6; c += 2) {
            const QRect cell(c * w, row * box, box, box);
            const QRect on(cell.left() + filled.left() * box / 8,
                           cell.top() + filled.top() * box / 8, filled.width() * box / 8,
                           filled.height() * box / 8);
            QCOMPARE(Mismatches(image, on, Palette(2)), 0);
            QCOMPARE(CountColour(image, cell, Palette(2)), on.width() * on.height());
        }
}

void ViewRenderTest::boxLinesJoinAcrossCells() {
    const int w = 8;
    CAnsiPage page;
    page.Resize(8, 3);
    // ─ across a row, │ down a column, ═ across another row.
    for (int c = 0; c < 8; c += 2)
        Put(page, c, 0, "\xa9\xa4", Colours(7, 0));
    for (int r = 0; r < 3; ++r)
        Put(page, 6, r, "\xa9\xa6", Colours(7, 0));
    for (int c = 0; c < 6; c += 2)
        Put(page, c, 2, "\xa8\x54", Colours(7, 0));
    const QImage image = Render(page, w);
    const QRgb white = Palette(7);
    // Some pixel row in the first text row is lit across all of columns 0-5.
    auto litRow = [&](int rowTop, int width) {
        for (int y = rowTop; y < rowTop + 2 * w; ++y) {
            bool all = true;
            for (int x = 0; x < width && all; ++x)
                all = image.pixel(x, y) == white;
            if (all) return y;
        }
        return -1;
    };
    QVERIFY(litRow(0, 6 * w) >= 0);
    int column = -1;
    for (int x = 6 * w; x < 8 * w && column < 0; ++x) {
        bool all = true;
        for (int y = 0; y < 3 * 2 * w && all; ++y)
            all = image.pixel(x, y) == white;
        if (all) column = x;
    }
    QVERIFY2(column >= 0, "the vertical line runs through three rows without a gap");
    // The double line has two lit pixel rows separated by an unlit one.
    const int first = litRow(2 * 2 * w, 6 * w);
    QVERIFY(first >= 0);
    int second = -1;
    for (int y = first + 1; y < 3 * 2 * w && second < 0; ++y) {
        bool all = true;
        for (int x = 0; x < 6 * w && all; ++x)
            all = image.pixel(x, y) == white;
        if (all && image.pixel(0, y - 1) != white) second = y;
    }
    QVERIFY2(second > first + 1, "two separate strokes");
}

void ViewRenderTest::layers_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("textVisible");
    QTest::addColumn<QRgb>("background");
    QTest::newRow("both layers") << 3 << true << Palette(4);
    QTest::newRow("background only: text invisible") << 2 << false << Palette(4);
    QTest::newRow("text only: black background") << 1 << true << Palette(0);
    QTest::newRow("neither: all black") << 0 << false << Palette(0);
}

void ViewRenderTest::layers() {
    QFETCH(int, mode);
    QFETCH(bool, textVisible);
    QFETCH(QRgb, background);
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 10;
    options.ShowGrid = 0;
    options.DisplayMode = mode;
    CAnsiPage& page = doc.CurrentPage();
    Put(page, 0, 0, "\xa8\x80", Colours(3, 4)); // full block
    Put(page, 2, 0, "W", Colours(3, 4));
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(0, 0, true);
    const QImage image = view.RenderPagePixels(QRect(0, 0, 30, 20));
    QCOMPARE(CountColour(image, QRect(0, 0, 20, 20), Palette(3)) == 400, textVisible);
    if (!textVisible) QCOMPARE(Mismatches(image, QRect(0, 0, 30, 20), background), 0);
    QCOMPARE(image.pixel(29, 0), background);
}

void ViewRenderTest::blinkPhaseBlanksButKeepsUnderline() {
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 8;
    options.ShowGrid = 0;
    CAnsiPage& page = doc.CurrentPage();
    CellAttr a = Colours(2, 1);
    a.blink = 1;
    a.underline = 1;
    Put(page, 0, 0, "\xa8\x80", a);
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(0, 0, true);
    const QRect cell(0, 0, 16, 16);
    QImage shown = view.RenderPagePixels(cell);
    QCOMPARE(Mismatches(shown, cell, Palette(2)), 0);
    view.SetBlinkPhase(true);
    QImage blank = view.RenderPagePixels(cell);
    QCOMPARE(Mismatches(blank, QRect(0, 0, 16, 15), Palette(1)), 0);
    QCOMPARE(Mismatches(blank, QRect(0, 15, 16, 1), Palette(2)), 0); // the underline stays
}

void ViewRenderTest::gridLinesUseTheTwoGreys() {
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 8;
    options.ShowGrid = 1;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(0, 0, true);
    const QImage image = view.RenderPagePixels(QRect(0, 0, 64, 64));
    const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
    for (int y = 0; y < 64; ++y) {
        QVERIFY(image.pixel(8, y) == light || image.pixel(8, y) == dark);
        if (y > 0) QVERIFY(image.pixel(8, y) != image.pixel(8, y - 1)); // alternating
    }
    for (int x = 0; x < 64; ++x)
        QVERIFY(image.pixel(x, 16) == light || image.pixel(x, 16) == dark);
    QCOMPARE(image.pixel(4, 4), Palette(0)); // inside a cell
}

namespace {

// A clip of a 10 x 4 page of coloured text at cell width 8, painted the way
// the view paints it, with or without the grid.
// `callerClip` (page pixels), when not empty, is set on the painter first.
QImage PaintClip(const CAnsiPage& page, const QRect& clip, bool grid,
                 const QRegion& callerClip = QRegion()) {
    QImage image(clip.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    CanvasStyle style;
    style.cellWidth = 8;
    style.showGrid = grid;
    QPainter p(&image);
    p.translate(-clip.topLeft());
    if (!callerClip.isEmpty()) p.setClipRegion(callerClip);
    CCanvasPainter canvas;
    canvas.Paint(p, page, clip, style);
    return image;
}

// The grid as a pattern brush draws it: a 2 x 2 tile of the two greys
// anchored at the page origin, one fill per line, clipped to the page. It lies
// under the text: a pixel a glyph drew (one not of its cell's background)
// stays the glyph's.
void FillGridWithBrush(QImage& image, const CAnsiPage& page, const QRect& clip,
                       const QRegion& callerClip = QRegion()) {
    const QImage withoutGrid = image.copy();
    const QRgb unpainted = qRgb(255, 0, 255);
    QImage grid(image.size(), image.format());
    grid.fill(unpainted);
    {
        QPainter p(&grid);
        p.translate(-clip.topLeft());
        if (!callerClip.isEmpty()) p.setClipRegion(callerClip);
        p.setClipRect(clip, callerClip.isEmpty() ? Qt::ReplaceClip : Qt::IntersectClip);
        p.setBrushOrigin(0, 0);
        const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
        QImage tile(2, 2, QImage::Format_RGB32);
        tile.setPixel(0, 0, light);
        tile.setPixel(1, 1, light);
        tile.setPixel(1, 0, dark);
        tile.setPixel(0, 1, dark);
        const QBrush brush(tile);
        const int w = 8, h = 16;
        for (int r = 0; r <= page.Height(); ++r)
            p.fillRect(QRect(0, r * h, page.Width() * w, 1), brush);
        for (int k = 0; k <= page.Width(); ++k)
            p.fillRect(QRect(k * w, 0, 1, page.Height() * h), brush);
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (grid.pixel(x, y) == unpainted) continue;
            const int column = (x + clip.left()) / 8, row = (y + clip.top()) / 16;
            // The page's far edges lie outside its cells, where no text is.
            const bool outside = column >= page.Width() || row >= page.Height();
            if (outside ||
                withoutGrid.pixel(x, y) == (0xFF000000u | BackgroundColour(page.Attr(column, row))))
                image.setPixel(x, y, grid.pixel(x, y));
        }
}

void FillColourful(CAnsiPage& page) {
    page.Resize(10, 4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 10; ++c)
            page.SetCell(c, r, static_cast<std::uint8_t>('a' + c + r), Colours((c + r) % 8, r % 8));
}

} // namespace

void ViewRenderTest::gridMatchesThePatternBrushAtAnyOffset_data() {
    QTest::addColumn<QRect>("clip");
    QTest::newRow("whole page") << QRect(0, 0, 80, 64);
    QTest::newRow("odd left") << QRect(3, 0, 50, 40);
    QTest::newRow("odd top") << QRect(0, 5, 50, 40);
    QTest::newRow("odd both") << QRect(7, 9, 41, 33);
    QTest::newRow("on a line") << QRect(8, 16, 30, 30);
    QTest::newRow("past the page") << QRect(60, 50, 40, 30);
}

void ViewRenderTest::gridMatchesThePatternBrushAtAnyOffset() {
    QFETCH(QRect, clip);
    CAnsiPage page;
    FillColourful(page);
    const QImage withGrid = PaintClip(page, clip, true);
    QImage expected = PaintClip(page, clip, false);
    FillGridWithBrush(expected, page, clip);
    QVERIFY(withGrid != PaintClip(page, clip, false)); // the grid shows at all
    QCOMPARE(withGrid, expected);
}

void ViewRenderTest::gridNeverCoversAGlyph() {
    // At 8 x 16 a glyph may start on its cell's first pixel column, where the
    // grid's line runs: every pixel a glyph draws stays the glyph's.
    CAnsiPage page;
    page.Resize(6, 2);
    const char* text = "oOd|\xa8\x80";
    for (int c = 0; text[c]; ++c) {
        page.SetCell(c, 0, static_cast<std::uint8_t>(text[c]), Colours(7, 0));
        page.SetCell(c, 1, static_cast<std::uint8_t>(text[c]), Colours(3, 4));
    }
    const QRect clip(0, 0, 48, 32);
    const QImage plain = PaintClip(page, clip, false);
    const QImage grid = PaintClip(page, clip, true);
    int glyphPixels = 0, onLines = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const QRgb ground = 0xFF000000u | BackgroundColour(page.Attr(x / 8, y / 16));
            if (plain.pixel(x, y) == ground) continue;
            ++glyphPixels;
            if (x % 8 == 0 || y % 16 == 0) ++onLines;
            QCOMPARE(grid.pixel(x, y), plain.pixel(x, y));
        }
    QVERIFY(glyphPixels > 0);
    QVERIFY2(onLines > 0, "some glyph pixel lies where a grid line runs");
    QVERIFY(grid != plain); // the grid shows between the glyphs
}

void ViewRenderTest::thumbnailFillsItsBoxKeepingTheAspect_data() {
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QSize>("box");
    // 80 x 24 in 200 x 100: two pixels a cell left a band of 40 at the right.
    QTest::newRow("80 x 24 in 200 x 100") << QSize(80, 24) << QSize(200, 100);
    QTest::newRow("80 x 24 in 120 x 90") << QSize(80, 24) << QSize(120, 90);
    QTest::newRow("512 x 10 in 150 x 40") << QSize(512, 10) << QSize(150, 40);
    QTest::newRow("exact fit") << QSize(20, 5) << QSize(80, 40);
}

void ViewRenderTest::thumbnailFillsItsBoxKeepingTheAspect() {
    QFETCH(QSize, pageSize);
    QFETCH(QSize, box);
    // Red ground with a blue last column and a green last row.
    CAnsiPage page;
    page.Resize(pageSize.width(), pageSize.height());
    for (int r = 0; r < pageSize.height(); ++r)
        for (int c = 0; c < pageSize.width(); ++c) {
            const int bg = c == pageSize.width() - 1 ? 4 : r == pageSize.height() - 1 ? 2 : 1;
            page.SetCell(c, r, ' ', Colours(7, bg));
        }
    QImage target(box.width() + 20, box.height() + 20, QImage::Format_RGB32);
    target.fill(Qt::white);
    CThumbnailRenderer renderer;
    {
        QPainter p(&target);
        renderer.RenderThumbnail(p, QRect(QPoint(10, 10), box), page);
    }
    const QRect r(QPoint(10, 10), box);
    // The page's width is the box's: its last column (blue) reaches the box's right edge.
    const int y = r.top() + 1;
    const double scale = double(box.width()) / pageSize.width();
    QCOMPARE(QColor(target.pixel(r.left(), y)), QColor(Palette(1)));
    const QColor rightEdge(target.pixel(r.right(), y));
    if (scale >= 2) {
        QCOMPARE(rightEdge, QColor(Palette(4)));
    } else {
        // Columns narrower than a pixel are sampled, but the edge is the page's.
        QVERIFY2(rightEdge != QColor(Qt::black) && rightEdge != QColor(Qt::white),
                 qPrintable(rightEdge.name()));
    }
    // The page's height at that scale, keeping the aspect (cells twice as high as wide).
    const int pageHeight = int(scale * 2 * pageSize.height());
    if (pageHeight < box.height() - 2) {
        // A short page ends where its aspect says: its last row (green), then black.
        if (scale >= 1) // rows of two pixels or more are drawn, not sampled
            QCOMPARE(QColor(target.pixel(r.left() + 2, r.top() + pageHeight - 2)),
                     QColor(Palette(2)));
        QCOMPARE(QColor(target.pixel(r.left() + 2, r.top() + pageHeight + 2)), QColor(Qt::black));
    } else {
        // The page reaches the box's bottom: no black band there.
        QVERIFY(QColor(target.pixel(r.left() + 2, r.bottom())) != QColor(Qt::black));
    }
    // Nothing outside the box.
    QCOMPARE(QColor(target.pixel(r.right() + 1, y)), QColor(Qt::white));
    QCOMPARE(QColor(target.pixel(r.left() + 2, r.bottom() + 1)), QColor(Qt::white));
}

void ViewRenderTest::gridKeepsToTheCallersClip_data() {
    QTest::addColumn<QRegion>("callerClip");
    QTest::newRow("one rectangle") << QRegion(5, 7, 30, 20);
    QTest::newRow("two rectangles") << (QRegion(5, 7, 30, 20) | QRegion(41, 30, 20, 25));
    QTest::newRow("outside the clip") << QRegion(200, 200, 10, 10);
}

void ViewRenderTest::gridKeepsToTheCallersClip() {
    QFETCH(QRegion, callerClip);
    CAnsiPage page;
    FillColourful(page);
    const QRect clip(3, 5, 70, 55);
    QImage expected = PaintClip(page, clip, false, callerClip);
    FillGridWithBrush(expected, page, clip, callerClip);
    QCOMPARE(PaintClip(page, clip, true, callerClip), expected);
}

void ViewRenderTest::gridIsDrawnThroughAScaledPainter() {
    // Printing scales the painter; the grid must still be there, in the two greys.
    CAnsiPage page;
    FillColourful(page);
    QImage image(160, 128, QImage::Format_RGB32);
    CanvasStyle style;
    style.cellWidth = 8;
    style.showGrid = true;
    {
        QPainter p(&image);
        p.scale(2, 2);
        CCanvasPainter canvas;
        canvas.Paint(p, page, QRect(0, 0, 80, 64), style);
    }
    const QRgb light = qRgb(156, 156, 156), dark = qRgb(92, 92, 92);
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        grey += image.pixel(32, y) == light || image.pixel(32, y) == dark;
    QCOMPARE(grey, image.height()); // the line at page x = 16 covers device x = 32 and 33
}

void ViewRenderTest::updateStartingOnATrailDrawsTheWholeCharacter() {
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 12;
    options.ShowGrid = 0;
    CAnsiPage& page = doc.CurrentPage();
    Put(page, 3, 0, "\xd6\xd0", Colours(7, 0)); // 中 at columns 3-4
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(0, 0, true);
    const QImage whole = view.RenderPagePixels(QRect(0, 0, 120, 24));
    const QRect trail(4 * 12, 0, 12, 24);
    const QImage part = view.RenderPagePixels(trail);
    QVERIFY(CountColour(whole, trail, Palette(7)) > 0);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 12; ++x)
            QCOMPARE(part.pixel(x, y), whole.pixel(trail.left() + x, y));
}

void ViewRenderTest::halvesOfDifferentColourKeepTheirColours() {
    CAnsiPage page;
    page.Resize(4, 1);
    page.SetCell(0, 0, 0xA8, Colours(1, 0)); // full block, left half red
    page.SetCell(1, 0, 0x80, Colours(2, 0)); // right half green
    const QImage image = Render(page, 8);
    QCOMPARE(Mismatches(image, QRect(0, 0, 8, 16), Palette(1)), 0);
    QCOMPARE(Mismatches(image, QRect(8, 0, 8, 16), Palette(2)), 0);
}

void ViewRenderTest::chineseTextStaysInsideItsCells() {
    // 中文 and a few letters on a background: every text pixel lies inside
    // the row, and the glyphs are not cut at the cell's top or bottom edge.
    const int w = 10;
    CAnsiPage page;
    page.Resize(12, 3);
    Put(page, 0, 1,
        "\xd6\xd0\xce\xc4"
        "Agy|",
        Colours(7, 4));
    const QImage image = Render(page, w);
    const QRgb bg = Palette(4);
    int lit = 0;
    for (int x = 0; x < 8 * w; ++x) {
        QCOMPARE(image.pixel(x, 2 * w - 1), Palette(0)); // row above untouched
        QCOMPARE(image.pixel(x, 4 * w), Palette(0));     // row below untouched
        for (int y = 2 * w; y < 4 * w; ++y)
            if (image.pixel(x, y) != bg) ++lit;
    }
    QVERIFY(lit > 50);
    // 中 is drawn whole and centred: it spans most of the cell height and
    // keeps a margin at the top and bottom edge.
    int firstLit = -1, lastLit = -1;
    for (int y = 2 * w; y < 4 * w; ++y)
        for (int x = 0; x < 2 * w; ++x)
            if (image.pixel(x, y) != bg) {
                if (firstLit < 0) firstLit = y;
                lastLit = y;
            }
    QVERIFY2(lastLit - firstLit + 1 >= 2 * w * 3 / 4, "the ideograph is not cut");
    QVERIFY(firstLit > 2 * w - 1);
    QVERIFY(lastLit < 4 * w - 1);
}

void ViewRenderTest::selectionFrame() {
    CCellscribeDoc doc;
    CAppOptions options;
    options.CanvasMode = 3;
    options.FixGridSize = 8;
    options.ShowGrid = 0;
    COptionsModel model(options);
    CCellscribeView view(doc, model);
    view.RecalcLayout(0, 0, true);
    view.Session().SetSelection(CellRect::Cells(1, 1, 2, 1));
    const QImage image = view.RenderPagePixels(QRect(0, 0, 64, 64));
    // Frame from (7, 15) to (23, 31) inclusive, black and white dashes.
    auto frame = [](QRgb c) { return c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255); };
    int white = 0;
    for (int x = 7; x <= 23; ++x) {
        QVERIFY(frame(image.pixel(x, 15)));
        QVERIFY(frame(image.pixel(x, 31)));
        if (image.pixel(x, 15) == qRgb(255, 255, 255)) ++white;
    }
    for (int y = 15; y <= 31; ++y) {
        QVERIFY(frame(image.pixel(7, y)));
        QVERIFY(frame(image.pixel(23, y)));
    }
    QVERIFY(white > 0);
    QCOMPARE(image.pixel(24, 20), Palette(0)); // right edge exclusive
    QCOMPARE(image.pixel(12, 20), Palette(0)); // not filled
}

void ViewRenderTest::renderRefusesBadArguments() {
    CAnsiPage page;
    page.Resize(4, 2);
    std::string error;
    QVERIFY(!RenderFrameToPng(page, "/nonexistent-dir/x.png", 8, &error));
    QVERIFY(!error.empty());
    error.clear();
    QVERIFY(!RenderFrameToPng(page, "/tmp/x.png", 0, &error));
    QVERIFY(!error.empty());
    CAnsiPage huge;
    huge.Resize(512, 65535);
    error.clear();
    QVERIFY(!RenderFrameToPng(huge, "/tmp/x.png", 8, &error));
    QVERIFY(error.find("too large") != std::string::npos);
}

QTEST_MAIN(ViewRenderTest)
#include "ViewRenderTest.moc"
