#include "frame/ToolImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "command/CommandTable.h"
#include "lang/StringIds.h"
#include "shell/UiText.h"

namespace tool_images {
namespace {

// Two pixels of half a cell, one above the other.
void HalfBlocks(QPainter& p) {
    p.fillRect(4, 2, 10, 7, QColor(0, 128, 255));
    p.fillRect(4, 9, 10, 7, QColor(255, 64, 64));
    p.setPen(Qt::black);
    p.drawRect(4, 2, 10, 14);
}

void Line(QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(3, 15, 15, 3);
}

void Box(QPainter& p, bool filled) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(filled ? QBrush(QColor(64, 160, 64)) : QBrush(Qt::NoBrush));
    p.drawRect(3, 4, 12, 10);
}

// A stroke and its image across a dashed axis.
void Mirror(QPainter& p, bool horizontal) {
    p.setPen(QPen(QColor(0, 128, 255), 1, Qt::DashLine));
    if (horizontal)
        p.drawLine(9, 1, 9, 17);
    else
        p.drawLine(1, 9, 17, 9);
    p.setPen(QPen(Qt::black, 2));
    if (horizontal) {
        p.drawLine(2, 4, 6, 14);
        p.drawLine(16, 4, 12, 14);
    } else {
        p.drawLine(4, 2, 14, 6);
        p.drawLine(4, 16, 14, 12);
    }
}

void Arrow(QPainter& p) {
    QPainterPath a;
    a.moveTo(5, 2);
    a.lineTo(5, 15);
    a.lineTo(8, 12);
    a.lineTo(11, 17);
    a.lineTo(13, 16);
    a.lineTo(10, 11);
    a.lineTo(14, 11);
    a.closeSubpath();
    p.fillPath(a, Qt::white);
    p.setPen(Qt::black);
    p.drawPath(a);
}

void Pen(QPainter& p) {
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 208, 64));
    QPolygon body({QPoint(12, 2), QPoint(16, 6), QPoint(6, 16), QPoint(2, 16), QPoint(2, 12)});
    p.drawPolygon(body);
    p.drawLine(4, 12, 6, 14);
}

void Eraser(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(240, 128, 160));
    p.drawPolygon(QPolygon({QPoint(9, 3), QPoint(16, 10), QPoint(10, 16), QPoint(3, 9)}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(3, 9), QPoint(6, 6), QPoint(13, 13), QPoint(10, 16)}));
}

void Bucket(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(200, 200, 200));
    p.drawPolygon(QPolygon({QPoint(8, 2), QPoint(15, 9), QPoint(9, 15), QPoint(2, 8)}));
    p.setBrush(QColor(0, 0, 255));
    p.drawEllipse(QPoint(15, 14), 2, 3);
}

void Dropper(QPainter& p) {
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(4, 14, 12, 6);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(13, 5), 3, 3);
    p.setPen(QPen(QColor(0, 160, 0), 2));
    p.drawPoint(3, 15);
}

void Brush(QPainter& p) {
    p.setPen(Qt::black);
    p.setBrush(QColor(160, 96, 32));
    p.drawRect(9, 2, 3, 8);
    p.setBrush(QColor(255, 0, 0));
    p.drawPolygon(QPolygon({QPoint(7, 10), QPoint(14, 10), QPoint(15, 16), QPoint(6, 16)}));
}

void Sun(QPainter& p, bool bright) {
    p.setPen(Qt::black);
    p.setBrush(bright ? QColor(255, 255, 0) : QColor(96, 96, 96));
    p.drawEllipse(QPoint(9, 9), 4, 4);
    if (!bright) return;
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(9, 9);
        p.rotate(45 * i);
        p.drawLine(0, -6, 0, -8);
        p.restore();
    }
}

void Flip(QPainter& p, bool horizontal) {
    p.save();
    if (!horizontal) {
        p.translate(18, 0);
        p.rotate(90);
    }
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    p.drawLine(9, 1, 9, 17);
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 160));
    p.drawPolygon(QPolygon({QPoint(7, 4), QPoint(7, 14), QPoint(2, 9)}));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(11, 4), QPoint(11, 14), QPoint(16, 9)}));
    p.restore();
}

void Letter(QPainter& p, const QString& text, int style) {
    QFont f = p.font();
    f.setPixelSize(13);
    f.setBold(style == 1);
    f.setUnderline(style == 2);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, kToolSize, kToolSize), Qt::AlignCenter, text);
}

void Reverse(QPainter& p) {
    p.fillRect(2, 2, 14, 14, Qt::black);
    QFont f = p.font();
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(2, 2, 14, 14), Qt::AlignCenter, QStringLiteral("A"));
}

void Blink(QPainter& p) {
    Letter(p, QStringLiteral("A"), 1);
    p.setPen(QColor(255, 128, 0));
    p.drawLine(1, 3, 3, 5);
    p.drawLine(16, 3, 14, 5);
    p.drawLine(1, 15, 3, 13);
    p.drawLine(16, 15, 14, 13);
}

QColor PictureColour(char c) {
    switch (c) {
    case 'k':
        return Qt::black;
    case 'w':
        return Qt::white;
    case 'r':
        return QColor(255, 64, 64);
    case 'g':
        return QColor(64, 160, 64);
    case 'b':
        return QColor(0, 128, 255);
    case 'y':
        return QColor(255, 255, 0);
    case 'd':
        return QColor(96, 96, 96);
    default:
        return Qt::transparent;
    }
}

// A row's own picture: one character a pixel, row after row.
void Picture(QPainter& p, const char* pixels) {
    if (!pixels) return;
    for (int y = 0; y < kToolSize; ++y)
        for (int x = 0; x < kToolSize; ++x) {
            const char c = *pixels;
            if (!c) return;
            ++pixels;
            const QColor colour = PictureColour(c);
            if (colour.alpha() != 0) p.fillRect(x, y, 1, 1, colour);
        }
}

} // namespace

QImage FromPicture(const char* pixels) {
    QImage image(kToolSize, kToolSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Picture(p, pixels);
    p.end();
    return image;
}

QIcon Icon(int id) {
    const CommandRow* row = command_table::Find(id);
    if (!row || row->image == ToolImage::None) return QIcon();
    QPixmap pixmap(kToolSize, kToolSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    switch (row->image) {
    case ToolImage::Picture:
        Picture(p, row->picture);
        break;
    case ToolImage::Arrow:
        Arrow(p);
        break;
    case ToolImage::Pen:
        Pen(p);
        break;
    case ToolImage::Eraser:
        Eraser(p);
        break;
    case ToolImage::Fill:
        Bucket(p);
        break;
    case ToolImage::Eyedropper:
        Dropper(p);
        break;
    case ToolImage::FormatBrush:
        Brush(p);
        break;
    case ToolImage::HalfBlock:
        HalfBlocks(p);
        break;
    case ToolImage::Line:
        Line(p);
        break;
    case ToolImage::Box:
        Box(p, false);
        break;
    case ToolImage::FilledBox:
        Box(p, true);
        break;
    case ToolImage::MirrorH:
        Mirror(p, true);
        break;
    case ToolImage::MirrorV:
        Mirror(p, false);
        break;
    case ToolImage::Highlight:
        Sun(p, true);
        break;
    case ToolImage::Darken:
        Sun(p, false);
        break;
    case ToolImage::FlipH:
        Flip(p, true);
        break;
    case ToolImage::FlipV:
        Flip(p, false);
        break;
    case ToolImage::Reverse:
        Reverse(p);
        break;
    case ToolImage::Underline:
        Letter(p, QStringLiteral("U"), 2);
        break;
    case ToolImage::Blink:
        Blink(p);
        break;
    case ToolImage::FontButton:
        Letter(p, QStringLiteral("F"), 1);
        break;
    case ToolImage::FontSong:
        Letter(p, ui::String(str::FontSongLetter), 0);
        break;
    case ToolImage::FontHei:
        Letter(p, ui::String(str::FontHeiLetter), 1);
        break;
    case ToolImage::FontKai:
        Letter(p, ui::String(str::FontKaiLetter), 0);
        break;
    case ToolImage::CharBox:
        Letter(p, QStringLiteral("字"), 0);
        break;
    case ToolImage::None:
        break;
    }
    p.end();
    return QIcon(pixmap);
}

} // namespace tool_images
