// same_pixels A.png B.png: exit 0 when both pictures have the same size and
// the same pixels (whatever their compression), 1 when not, 2 when one
// cannot be read.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: same_pixels A.png B.png\n", stderr);
        return 2;
    }
    QImageReader::setAllocationLimit(0); // render output can exceed Qt's default limit
    const QImage a = QImage(argv[1]).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(argv[2]).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) {
        std::fprintf(stderr, "same_pixels: cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
        return 2;
    }
    if (a.size() != b.size()) {
        std::printf("sizes differ: %dx%d and %dx%d\n", a.width(), a.height(), b.width(),
                    b.height());
        return 1;
    }
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                std::printf("first difference at %d, %d\n", x, y);
                return 1;
            }
    return 0;
}
