#include "frame/ToolbarImages.h"

#include <array>

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace toolbar_images {
namespace {

const QColor kInk(32, 32, 32);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 190, 60);
const QColor kBlue(40, 90, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 150, 60);

void Page(QPainter& p, int x, int y, int w, int h) {
    p.setPen(kInk);
    p.setBrush(kPaper);
    QPolygon sheet;
    sheet << QPoint(x, y) << QPoint(x + w - 4, y) << QPoint(x + w, y + 4) << QPoint(x + w, y + h)
          << QPoint(x, y + h);
    p.drawPolygon(sheet);
    p.drawLine(x + w - 4, y, x + w - 4, y + 4);
    p.drawLine(x + w - 4, y + 4, x + w, y + 4);
}

void Arrow(QPainter& p, bool left) {
    p.setPen(QPen(kBlue, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    if (left) {
        path.moveTo(4, 7);
        path.cubicTo(8, 2, 14, 4, 13, 11);
    } else {
        path.moveTo(12, 7);
        path.cubicTo(8, 2, 2, 4, 3, 11);
    }
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    QPolygon head;
    if (left)
        head << QPoint(1, 8) << QPoint(7, 3) << QPoint(7, 10);
    else
        head << QPoint(15, 8) << QPoint(9, 3) << QPoint(9, 10);
    p.drawPolygon(head);
}

void Draw(QPainter& p, int index) {
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (index) {
    case 0: // new
        Page(p, 3, 1, 10, 14);
        break;
    case 1: // open
        p.setPen(kInk);
        p.setBrush(kFolder.darker(115));
        p.drawRect(1, 4, 12, 10);
        p.setBrush(kFolder);
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)}));
        p.drawLine(9, 2, 13, 2);
        p.drawLine(13, 2, 13, 5);
        break;
    case 2: // save
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawRect(1, 1, 13, 13);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 7, 5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(4, 9, 7, 5);
        break;
    case 3: // cut
        p.setPen(QPen(kInk, 1));
        p.drawLine(5, 1, 10, 10);
        p.drawLine(10, 1, 5, 10);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kRed, 1));
        p.drawEllipse(1, 10, 4, 4);
        p.drawEllipse(10, 10, 4, 4);
        break;
    case 4: // copy
        Page(p, 1, 1, 8, 10);
        Page(p, 6, 5, 8, 10);
        break;
    case 5: // paste
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(1, 2, 10, 13);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(4, 1, 4, 2);
        Page(p, 6, 6, 8, 9);
        break;
    case 6: // delete
        p.setPen(QPen(kRed, 2));
        p.drawLine(3, 3, 12, 12);
        p.drawLine(12, 3, 3, 12);
        break;
    case 7: // undo
        Arrow(p, true);
        break;
    case 8: // redo
        Arrow(p, false);
        break;
    case 9: // display mode: a canvas with a magnifier frame
        p.setPen(kInk);
        p.setBrush(QColor(0, 0, 0));
        p.drawRect(1, 2, 13, 11);
        p.setPen(kGreen);
        p.drawText(QRect(1, 2, 14, 12), Qt::AlignCenter, QStringLiteral("A"));
        break;
    case 10: // print
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(4, 1, 8, 6);
        p.setBrush(QColor(180, 180, 180));
        p.drawRect(1, 6, 14, 6);
        p.setBrush(kPaper);
        p.drawRect(4, 10, 8, 5);
        break;
    case 11: // about
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(kInk);
        p.setBrush(kBlue);
        p.drawEllipse(1, 1, 14, 14);
        p.setPen(kPaper);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), -1, QFont::Bold));
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        break;
    case 12: // options: a gear-like wheel
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kInk, 2));
        for (int a = 0; a < 8; ++a) {
            p.save();
            p.translate(8, 8);
            p.rotate(a * 45);
            p.drawLine(0, 4, 0, 7);
            p.restore();
        }
        p.setBrush(QColor(160, 160, 160));
        p.drawEllipse(QPoint(8, 8), 4, 4);
        break;
    case 13: // a frame of an animation strip
        p.setPen(kInk);
        p.setBrush(QColor(60, 60, 60));
        p.drawRect(1, 3, 14, 10);
        p.setBrush(kPaper);
        for (int x = 3; x < 15; x += 4) {
            p.drawRect(x, 4, 1, 1);
            p.drawRect(x, 11, 1, 1);
        }
        break;
    case 14: { // colour box
        const std::array<QColor, 4> colours{kRed, kGreen, kBlue, kFolder};
        p.setPen(kInk);
        for (int i = 0; i < 4; ++i) {
            p.setBrush(colours[i]);
            p.drawRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 6, 6);
        }
        break;
    }
    case 15: // character box
        p.setPen(kInk);
        p.setBrush(kPaper);
        p.drawRect(1, 1, 14, 14);
        p.setFont(QFont(QStringLiteral("WenQuanYi Zen Hei"), -1));
        p.drawText(QRect(1, 1, 15, 15), Qt::AlignCenter, QStringLiteral("字"));
        break;
    case 16: // toolbox: a pen
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(kInk, 1));
        p.setBrush(kFolder);
        p.drawPolygon(QPolygon({QPoint(11, 1), QPoint(14, 4), QPoint(5, 13), QPoint(2, 10)}));
        p.setBrush(kInk);
        p.drawPolygon(QPolygon({QPoint(2, 10), QPoint(5, 13), QPoint(1, 15)}));
        break;
    case 17: // grid
        p.setPen(QColor(92, 92, 92));
        for (int i = 1; i <= 15; i += 7) {
            p.drawLine(1, i, 15, i);
        }
        for (int i = 1; i <= 15; i += 3)
            p.drawLine(i, 1, i, 15);
        break;
    case 18: // export to the clipboard
        p.setPen(kInk);
        p.setBrush(QColor(170, 120, 60));
        p.drawRect(1, 2, 10, 13);
        p.setPen(QPen(kGreen, 2));
        p.drawLine(6, 8, 14, 8);
        p.drawLine(11, 5, 14, 8);
        p.drawLine(11, 11, 14, 8);
        break;
    case 19: // vertical input
        p.setPen(kInk);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), -1));
        p.drawText(QRect(1, 0, 8, 8), Qt::AlignCenter, QStringLiteral("A"));
        p.drawText(QRect(1, 7, 8, 8), Qt::AlignCenter, QStringLiteral("B"));
        p.setPen(QPen(kBlue, 1));
        p.drawLine(12, 1, 12, 14);
        p.drawLine(10, 12, 12, 14);
        p.drawLine(14, 12, 12, 14);
        break;
    default: { // 20..24: spare images for plug-in commands, numbered dots
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(kInk);
        p.setBrush(QColor::fromHsv((index - 20) * 60, 160, 220));
        p.drawRoundedRect(1, 1, 14, 14, 3, 3);
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QString::number(index - 19));
        break;
    }
    }
}

} // namespace

QPixmap Image(int index) {
    if (index < 0 || index >= kImageCount) return {};
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    Draw(painter, index);
    return pixmap;
}

QIcon Icon(int index) {
    QPixmap pixmap = Image(index);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

} // namespace toolbar_images
