#include "render/ThumbnailRenderer.h"

#include <QPainter>
#include <algorithm>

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
    return std::max(1, rectWidth / pageWidth);
}

void CThumbnailRenderer::RenderThumbnail(QPainter& target, const QRect& rect,
                                         const CAnsiPage& page) {
    if (rect.isEmpty() || !page.HasRows()) return;
    const int cellWidth = CellWidthFor(rect.width(), page.Width());
    // The bar's rows all have one size, so the surface is only rebuilt when
    // the cell width or the rectangle changes (a resize of the bar).
    if (cellWidth != surfaceCellWidth_ || surface_.size() != rect.size()) {
        surface_ = QImage(rect.size(), QImage::Format_RGB32);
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
        painter_.Paint(p, page, QRect(QPoint(0, 0), rect.size()), style);
    }
    target.drawImage(rect.topLeft(), surface_);
}
