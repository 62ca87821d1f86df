#include "view/PagePrinter.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "page/AnsiPage.h"
#include "render/CanvasPainter.h"

void CPagePrinter::Print(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(&printer);
}

void CPagePrinter::Preview(QWidget* parent) {
    QPrintPreviewDialog preview(parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, parent,
                     [this](QPrinter* printer) { PrintTo(printer); });
    preview.exec();
}

void CPagePrinter::PrintTo(QPrinter* printer) {
    const CAnsiPage& page = page_();
    if (!page.HasRows()) return;
    QPainter p;
    if (!p.begin(printer)) return;
    CanvasStyle style = style_();
    style.blinkPhase = false;
    style.hasSelection = false;
    const int w = style.cellWidth;
    const int h = 2 * w;
    // The page is printed as wide as the paper, in bands of whole rows.
    const QRect paper = printer->pageLayout().paintRectPixels(printer->resolution());
    const qreal scale = qreal(paper.width()) / (page.Width() * w);
    const int rowsPerSheet = std::max(1, int(std::floor(paper.height() / (scale * h))));
    for (int firstRow = 0; firstRow < page.Height(); firstRow += rowsPerSheet) {
        if (firstRow > 0) printer->newPage();
        const int rows = std::min(rowsPerSheet, page.Height() - firstRow);
        const QRect band(0, firstRow * h, page.Width() * w, rows * h);
        p.save();
        p.scale(scale, scale);
        p.translate(0, -band.top());
        painter_.Paint(p, page, band, style);
        p.restore();
    }
    p.end();
}
