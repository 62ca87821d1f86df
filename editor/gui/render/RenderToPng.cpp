#include "render/RenderToPng.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "codepage/CodePage.h"
#include "page/AnsiPage.h"
#include "render/BatchRuntimeDir.h"
#include "render/CanvasPainter.h"
#include "render/NineColumnCells.h"
#include "render/PngStream.h"
#include "render/PageGlyphs.h"
#include "render/VgaFont.h"
#include "render/ViewFonts.h"

namespace {

// Bigger images fail to allocate or take minutes to encode; a 512 x 65535
// page at cell width 8 would be 16 GB.
constexpr qint64 kMaxImageBytes = qint64(1) << 30;

// Pixel rows painted at once by one worker, and the most workers.
constexpr int kBandPixelRows = 512;
constexpr int kMaxWorkers = 8;

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

} // namespace

bool EnsureGuiApplication(std::string* error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance())
        return Fail(error, "rendering needs a QGuiApplication, not a QCoreApplication");
    // Fonts need a platform; offscreen works without a display.
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ProvideBatchRuntimeDir();
    static int argc = 1;
    static char name[] = "cellscribe-render";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    return true;
}

bool RenderFrameToPng(const CAnsiPage& page, const std::string& pngPath, int cellWidth,
                      std::string* error, int letterSpacing) {
    if (cellWidth < 1 || cellWidth > kMaxRenderCellWidth)
        return Fail(error, "cell width must be between 1 and 64 pixels");
    if (!page.HasRows()) return Fail(error, "the frame has no cells");
    // The VGA's nine-pixel cells, when the art asks for them and the font is there.
    // The picture's own font (one bank of 256 glyphs) takes the place of the VGA's.
    const page_glyphs::Banks banks = page_glyphs::Of(page);
    const vga_font::Font* nineFont =
        letterSpacing == 9 && page.CodePage() == codepage::kCp437 && cellWidth % 8 == 0 &&
                !banks.twoBanks
            ? banks.font[0]
            : nullptr;
    if (nineFont && nineFont->height * (cellWidth / 8) != 2 * cellWidth) nineFont = nullptr;
    const int zoom = cellWidth / 8;
    const qint64 width =
        qint64(page.Width()) * (nineFont ? nine_columns::kCellWidth * zoom : cellWidth);
    const qint64 height = qint64(page.Height()) * 2 * cellWidth;
    if (width * height * 4 > kMaxImageBytes || width > 32767)
        return Fail(error, "the image would be " + std::to_string(width) + " x " +
                               std::to_string(height) +
                               " pixels, too large; use a smaller cell width");
    if (!EnsureGuiApplication(error)) return false;
    InstallFontSubstitutions();

    CanvasStyle style;
    style.cellWidth = cellWidth;
    style.displayMode = kLayerText | kLayerBackground;
    style.showGrid = false;

    // Bands of whole cell rows are painted and compressed on worker threads
    // and written in order; only a few bands are in memory at a time.
    const int bandRows = std::max(1, kBandPixelRows / (2 * cellWidth));
    const int bands = (page.Height() + bandRows - 1) / bandRows;
    const int workers = std::max(
        1, std::min<int>(std::min(bands, kMaxWorkers), int(std::thread::hardware_concurrency())));
    CPngStream png;
    if (!png.Open(pngPath, int(width), int(height), error)) return false;

    std::mutex mutex;
    std::condition_variable changed;
    std::map<int, CPngStream::Piece> done; // finished bands not yet written
    int nextBand = 0;                      // the next band a worker takes
    int written = 0;                       // bands written so far
    bool failed = false;
    auto work = [&] {
        CCanvasPainter canvas;
        QImage band;
        for (;;) {
            int b;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // A worker stays at most a few bands ahead of the writer.
                changed.wait(lock, [&] {
                    return failed || nextBand >= bands || nextBand < written + 2 * workers;
                });
                if (failed || nextBand >= bands) return;
                b = nextBand++;
            }
            const int firstRow = b * bandRows;
            const int rows = std::min(bandRows, page.Height() - firstRow);
            const QRect area(0, firstRow * 2 * cellWidth, int(width), rows * 2 * cellWidth);
            if (band.height() != area.height()) band = QImage(area.size(), QImage::Format_RGB32);
            if (band.isNull()) {
                std::lock_guard<std::mutex> lock(mutex);
                failed = true;
                changed.notify_all();
                return;
            }
            {
                if (nineFont) {
                    nine_columns::PaintRows(band, page, *nineFont, firstRow, rows, zoom);
                } else {
                    QPainter painter(&band);
                    painter.translate(-area.topLeft());
                    canvas.Paint(painter, page, area, style);
                }
            }
            CPngStream::Piece piece = CPngStream::CompressRows(
                reinterpret_cast<const std::uint32_t*>(band.constBits()), band.width(),
                band.height(), std::size_t(band.bytesPerLine()) / 4);
            std::lock_guard<std::mutex> lock(mutex);
            done.emplace(b, std::move(piece));
            changed.notify_all();
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back(work);
    bool ok = true;
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (written < bands && !failed) {
            changed.wait(lock, [&] { return failed || done.count(written) != 0; });
            if (failed) break;
            CPngStream::Piece piece = std::move(done[written]);
            done.erase(written);
            lock.unlock();
            ok = png.Append(piece);
            lock.lock();
            if (!ok) failed = true;
            ++written;
            changed.notify_all();
        }
    }
    for (std::thread& t : threads)
        t.join();
    // A picture cut short is no picture: the stream is abandoned unfinished,
    // which leaves the target as it was.
    if (failed) {
        if (!ok) return png.Finish(error); // fails with the failed write's reason
        return Fail(error, "out of memory for the image");
    }
    return png.Finish(error);
}
