// A page drawn small into a rectangle, for the animation bar: the canvas
// painter at the smallest whole cell width that covers the rectangle's width,
// scaled to it keeping the aspect, on black. The cell font
// and the drawing surface stay from call to call and are rebuilt only when
// the cell width changes.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include "render/CanvasPainter.h"

class CAnsiPage;
class QPainter;

class CThumbnailRenderer {
  public:
    // Every cell is drawn in `face`, whatever its own font value.
    explicit CThumbnailRenderer(QString face = QStringLiteral("宋体"));

    void SetFace(const QString& face);
    // Draws `page` into `rect` of `target`: every column across the width,
    // the rows that fall inside the height at that scale.
    void RenderThumbnail(QPainter& target, const QRect& rect, const CAnsiPage& page);

    static int CellWidthFor(int rectWidth, int pageWidth);
    // The cell width the surface was last built for; 0 before the first call.
    int SurfaceCellWidth() const { return surfaceCellWidth_; }

  private:
    CCanvasPainter painter_;
    QString face_;
    QImage surface_;
    int surfaceCellWidth_ = 0;
};
