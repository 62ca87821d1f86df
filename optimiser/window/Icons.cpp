#include "Icons.h"

#include "Commands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace slim {
namespace {

QPixmap Blank(int w = 16, int h = 15) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

void Page(QPainter& p, QColor fill) {
    p.setPen(QColor(60, 60, 60));
    p.setBrush(fill);
    p.drawRect(3, 1, 9, 12);
}

void Arrow(QPainter& p, bool left) {
    QPainterPath path;
    if (left) {
        path.moveTo(2, 7);
        path.lineTo(9, 1);
        path.lineTo(9, 13);
    } else {
        path.moveTo(13, 7);
        path.lineTo(6, 1);
        path.lineTo(6, 13);
    }
    path.closeSubpath();
    p.fillPath(path, QColor(0, 100, 200));
}

} // namespace

QIcon CommandIcon(int id) {
    QPixmap pm = Blank();
    QPainter p(&pm);
    switch (id) {
    case kCmdOpen:
        p.setPen(QColor(120, 90, 0));
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
        break;
    case kCmdSave:
        p.setPen(QColor(30, 30, 90));
        p.setBrush(QColor(60, 90, 200));
        p.drawRect(1, 1, 13, 12);
        p.fillRect(4, 2, 7, 4, Qt::white);
        p.fillRect(5, 9, 5, 4, QColor(200, 200, 200));
        break;
    case kCmdSaveHtm:
        Page(p, Qt::white);
        p.setPen(QColor(200, 0, 0));
        p.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, "<>");
        break;
    case kCmdOptimise:
        p.setPen(QPen(QColor(0, 150, 0), 2));
        p.drawLine(2, 3, 13, 3);
        p.drawLine(4, 7, 11, 7);
        p.drawLine(6, 11, 9, 11);
        break;
    case kCmdCopy:
        Page(p, QColor(230, 230, 230));
        p.translate(-2, 1);
        Page(p, Qt::white);
        break;
    case kCmdPaste:
        p.setPen(QColor(90, 60, 20));
        p.setBrush(QColor(190, 140, 70));
        p.drawRect(2, 2, 11, 12);
        p.fillRect(5, 1, 5, 3, QColor(120, 120, 120));
        p.fillRect(6, 6, 8, 8, Qt::white);
        break;
    case kCmdAbout:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 110, 220));
        p.drawEllipse(1, 0, 14, 14);
        p.setPen(Qt::white);
        p.drawText(QRect(1, 0, 14, 14), Qt::AlignCenter, "i");
        break;
    case kCmdBrowse:
        p.setPen(QColor(120, 90, 0));
        p.setBrush(QColor(250, 210, 80));
        p.drawRect(1, 4, 13, 9);
        p.setPen(QPen(QColor(0, 0, 0), 2));
        p.drawEllipse(7, 6, 4, 4);
        break;
    case kCmdPrevious:
        Arrow(p, true);
        break;
    case kCmdNext:
        Arrow(p, false);
        break;
    default:
        break;
    }
    p.end();
    return QIcon(pm);
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::black);
        QPainter p(&pm);
        const int cell = size / 4;
        const QColor colours[4] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0),
                                   QColor(0, 255, 255)};
        // Four shrinking bars: a text getting shorter.
        for (int i = 0; i < 4; ++i)
            p.fillRect(0, i * cell, size - i * cell, cell - 1, colours[i]);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace slim
