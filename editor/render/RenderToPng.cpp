#include "render/RenderToPng.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <cstdlib>

#include "page/AnsiPage.h"
#include "render/CanvasPainter.h"
#include "render/ViewFonts.h"

namespace {

// Bigger images fail to allocate or take minutes to encode; a 512 x 65535
// page at cell width 8 would be 16 GB.
constexpr qint64 kMaxImageBytes = qint64(1) << 30;

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool EnsureGuiApplication(std::string* error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance())
        return Fail(error, "rendering needs a QGuiApplication, not a QCoreApplication");
    // Fonts need a platform; offscreen works without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "cellscribe-render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return true;
}

} // namespace

bool RenderFrameToPng(const CAnsiPage& page, const std::string& pngPath, int cellWidth,
                      std::string* error) {
    if (cellWidth < 1 || cellWidth > 64)
        return Fail(error, "cell width must be between 1 and 64 pixels");
    if (!page.HasRows()) return Fail(error, "the frame has no cells");
    const qint64 width = qint64(page.Width()) * cellWidth;
    const qint64 height = qint64(page.Height()) * 2 * cellWidth;
    if (width * height * 4 > kMaxImageBytes || width > 32767)
        return Fail(error, "the image would be " + std::to_string(width) + " x " +
                               std::to_string(height) +
                               " pixels, too large; use a smaller cell width");
    if (!EnsureGuiApplication(error)) return false;
    InstallFontSubstitutions();

    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull()) return Fail(error, "out of memory for the image");
    CanvasStyle style;
    style.cellWidth = cellWidth;
    style.displayMode = kLayerText | kLayerBackground;
    style.showGrid = false;
    {
        QPainter painter(&image);
        CCanvasPainter canvas;
        canvas.Paint(painter, page, image.rect(), style);
    }
    QImageWriter writer(QString::fromStdString(pngPath), "png");
    if (!writer.write(image)) return Fail(error, writer.errorString().toStdString());
    return true;
}
