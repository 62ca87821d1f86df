// Writes the icons into a hicolor tree: OUTPUT/hicolor/SIZE/apps/NAME.png for
// each bitmap size and OUTPUT/hicolor/scalable/apps/NAME.svg.
// Usage: make-icons OUTPUT_FOLDER
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

#include "IconShapes.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-icons OUTPUT_FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    for (const icons::Icon& icon : icons::ProgramIcons()) {
        const QString name = QString::fromStdString(icon.name);
        for (int size : {48, 128}) {
            const QString folder = root + QStringLiteral("/%1x%1/apps").arg(size);
            QDir().mkpath(folder);
            QImage image(size, size, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            const double unit = size / 16.0;
            for (const icons::Cell& c : icon.cells)
                painter.fillRect(QRectF(c.x * unit, c.y * unit, c.w * unit, c.h * unit),
                                 QColor(QRgb(c.rgb)));
            painter.end();
            if (!image.save(folder + QStringLiteral("/") + name + QStringLiteral(".png"))) {
                std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(folder));
                return 2;
            }
        }
        const QString scalable = root + QStringLiteral("/scalable/apps");
        QDir().mkpath(scalable);
        QFile svg(scalable + QStringLiteral("/") + name + QStringLiteral(".svg"));
        const std::string text = icons::Svg(icon);
        if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            svg.write(text.data(), qint64(text.size())) != qint64(text.size())) {
            std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(svg.fileName()));
            return 2;
        }
    }
    return 0;
}
