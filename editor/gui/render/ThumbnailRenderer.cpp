#include "render/ThumbnailRenderer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "page/AnsiPage.h"
#include "render/CanvasStyle.h"

CThumbnailRenderer::CThumbnailRenderer(QString face) : face_(std::move(face)) {}

void CThumbnailRenderer::SetFace(const QString& face) {
    if (face == face_) return;
    face_ = face;
    surfaceCellWidth_ = 0; // the painter keeps faces by name; the surface is rebuilt
}

int CThumbnailRenderer::CellWidthFor(int rectWidth, int pageWidth) {
    if (pageWidth <= 0) return 1;
    return std::max(1, (rectWidth + pageWidth - 1) / pageWidth);
}

void CThumbnailRenderer::RenderThumbnail(QPainter& target, const QRect& rect,
                                         const CAnsiPage& page) {
    if (rect.isEmpty() || !page.HasRows()) return;
    const int cellWidth = CellWidthFor(rect.width(), page.Width());
    // Drawn at a whole cell width at least as wide as the box, then scaled
    // down to the box's width keeping the aspect: no band is left at the
    // right; the rows that fit fill the height.
    const int pageWidth = std::max(1, page.Width()) * cellWidth;
    const double scale = double(rect.width()) / pageWidth;
    const QSize drawn(pageWidth, std::max(1, int(std::ceil(rect.height() / scale))));
    // The bar's rows all have one size, so the surface is only rebuilt when
    // the cell width or the rectangle changes (a resize of the bar).
    if (cellWidth != surfaceCellWidth_ || surface_.size() != drawn) {
        surface_ = QImage(drawn, QImage::Format_RGB32);
        surfaceCellWidth_ = cellWidth;
    }
    CanvasStyle style;
    style.cellWidth = cellWidth;
    style.displayMode = kLayerText | kLayerBackground;
    style.workspace = Qt::black;
    style.viewFace = face_;
    style.fontTable.fill(face_);
    {
        QPainter p(&surface_);
        painter_.Paint(p, page, QRect(QPoint(0, 0), drawn), style);
    }
    if (drawn == rect.size()) {
        target.drawImage(rect.topLeft(), surface_);
        return;
    }
    target.save();
    target.setRenderHint(QPainter::SmoothPixmapTransform, true);
    target.drawImage(rect, surface_);
    target.restore();
}
