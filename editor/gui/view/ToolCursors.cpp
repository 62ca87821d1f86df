#include "view/ToolCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 32;

// Drawn in black with a white outline so it shows on any colour.
QCursor Drawn(const QPainterPath& shape, int hotX, int hotY) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(shape);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(shape);
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

QCursor Pen() {
    QPainterPath s;
    s.moveTo(1, 1);
    s.lineTo(5, 12);
    s.lineTo(16, 23);
    s.lineTo(23, 16);
    s.lineTo(12, 5);
    s.closeSubpath();
    s.moveTo(5, 12);
    s.lineTo(12, 5);
    return Drawn(s, 1, 1);
}

QCursor Eraser() {
    QPainterPath s;
    s.addRect(2, 10, 18, 10);
    s.moveTo(8, 10);
    s.lineTo(8, 20);
    return Drawn(s, 2, 20);
}

QCursor Fill() {
    QPainterPath s;
    s.moveTo(10, 4);
    s.lineTo(20, 14);
    s.lineTo(12, 22);
    s.lineTo(2, 12);
    s.closeSubpath();
    s.addEllipse(QPointF(22, 22), 2, 3);
    return Drawn(s, 22, 25);
}

QCursor Eyedropper() {
    QPainterPath s;
    s.moveTo(1, 22);
    s.lineTo(14, 9);
    s.addEllipse(QPointF(17, 6), 4, 4);
    return Drawn(s, 1, 22);
}

QCursor FormatBrush() {
    QPainterPath s;
    s.addRect(12, 2, 5, 12);
    s.moveTo(9, 14);
    s.lineTo(20, 14);
    s.lineTo(22, 22);
    s.lineTo(7, 22);
    s.closeSubpath();
    return Drawn(s, 7, 22);
}

} // namespace

QCursor ToolCursorFor(ToolCursor cursor) {
    switch (cursor) {
    case ToolCursor::Cross:
        return QCursor(Qt::CrossCursor);
    case ToolCursor::IBeam:
        return QCursor(Qt::IBeamCursor);
    case ToolCursor::Move:
        return QCursor(Qt::SizeAllCursor);
    case ToolCursor::Pen:
        return Pen();
    case ToolCursor::Eraser:
        return Eraser();
    case ToolCursor::Fill:
        return Fill();
    case ToolCursor::Eyedropper:
        return Eyedropper();
    case ToolCursor::FormatBrush:
        return FormatBrush();
    case ToolCursor::Arrow:
    case ToolCursor::Own: // the session answers the row's cursor in its place
        break;
    }
    return QCursor(Qt::ArrowCursor);
}
