#include "render/AnimationFileExport.h"

#include <QImage>
#include <QPainter>

#include "animation/AsciicastExport.h"
#include "animation/ImageTimeline.h"
#include "document/CellscribeDoc.h"
#include "file/FileLimits.h"
#include "page/AnsiPage.h"
#include "page/CellAttr.h"
#include "render/ApngStream.h"
#include "render/CanvasPainter.h"
#include "render/GifStream.h"
#include "render/RenderToPng.h"
#include "render/ViewFonts.h"

namespace {

constexpr qint64 kMaxPictureBytes = qint64(1) << 30; // as a still from render

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// Paints frames as `render` does, one picture kept at a time.
class CFramePictures {
  public:
    explicit CFramePictures(int cellWidth) {
        style_.cellWidth = cellWidth;
        style_.displayMode = kLayerText | kLayerBackground;
        style_.showGrid = false;
    }
    const QImage& Paint(const CAnsiPage& page, bool blinkHidden) {
        const QSize size(page.Width() * style_.cellWidth, page.Height() * style_.CellHeight());
        if (image_.size() != size) image_ = QImage(size, QImage::Format_RGB32);
        style_.blinkPhase = blinkHidden;
        QPainter painter(&image_);
        canvas_.Paint(painter, page, QRect(QPoint(0, 0), size), style_);
        return image_;
    }

  private:
    CanvasStyle style_;
    CCanvasPainter canvas_;
    QImage image_;
};

// The 16 colours the frames are drawn in (the scene's palette for its art).
const std::uint32_t* PaletteOf(const CCellscribeDoc& doc) {
    return doc.Page(0).Palette();
}

const std::uint32_t* Pixels(const QImage& image) {
    return reinterpret_cast<const std::uint32_t*>(image.constBits());
}

bool WritePictures(const CCellscribeDoc& doc, const AnimationFileSettings& settings,
                   const ByteSink& sink, const ExportProgress& progress, std::string* error) {
    if (settings.cellWidth < 1 || settings.cellWidth > kMaxRenderCellWidth)
        return Fail(error, "cell width must be between 1 and 64 pixels");
    if (doc.FrameCount() < 1 || !doc.Page(0).HasRows()) return Fail(error, "the frame has no cells");
    const qint64 width = qint64(doc.PageWidth()) * settings.cellWidth;
    const qint64 height = qint64(doc.PageHeight()) * 2 * settings.cellWidth;
    if (width * height * 4 > kMaxPictureBytes || width > 32767 || height > 65535)
        return Fail(error, "the pictures would be " + std::to_string(width) + " x " +
                               std::to_string(height) +
                               " pixels, too large; use a smaller cell width");
    if (!EnsureGuiApplication(error)) return false;
    InstallFontSubstitutions();

    const std::vector<ImageStep> steps =
        ImageTimeline(doc, settings.tickMs, settings.blinkPhases);
    CFramePictures pictures(settings.cellWidth);
    const int total = int(steps.size());
    const bool gif = settings.fileType == AnimationExportSettings::kGif;
    CGifStream gifStream;
    CApngStream apngStream;
    const bool opened =
        gif ? gifStream.Open(sink, int(width), int(height), PaletteOf(doc), error)
            : apngStream.Open(sink, int(width), int(height), total, error);
    if (!opened) return false;
    const std::vector<int> centiseconds = CentisecondDelays(steps);
    for (int i = 0; i < total; ++i) {
        const QImage& image = pictures.Paint(doc.Page(steps[i].frame), steps[i].blinkHidden);
        if (image.isNull()) return Fail(error, "out of memory for the pictures");
        const std::size_t stride = std::size_t(image.bytesPerLine()) / 4;
        const bool added =
            gif ? gifStream.AddPicture(Pixels(image), stride, centiseconds[i], error)
                : apngStream.AddPicture(Pixels(image), stride, steps[i].durationMs, error);
        if (!added) return false;
        if (progress && !progress(i + 1, total)) return Fail(error, "");
    }
    return gif ? gifStream.Finish(error) : apngStream.Finish(error);
}

std::uint64_t SizeBound(const CCellscribeDoc& doc, const AnimationFileSettings& settings) {
    if (settings.fileType == AnimationExportSettings::kAsciicast) return kNoSizeBound;
    const int width = doc.PageWidth() * settings.cellWidth;
    const int height = doc.PageHeight() * 2 * settings.cellWidth;
    const std::size_t pictures = ImageTimeline(doc, settings.tickMs, settings.blinkPhases).size();
    return settings.fileType == AnimationExportSettings::kGif
               ? GifSizeBound(width, height, pictures)
               : ApngSizeBound(width, height, pictures);
}

} // namespace

AnimationFileSettings AnimationFileSettings::From(const AnimationExportSettings& s) {
    AnimationFileSettings f;
    f.fileType = s.FileType;
    f.tickMs = s.TimingBase;
    f.cellWidth = s.CellWidth;
    f.blinkPhases = s.BlinkPhases != 0;
    return f;
}

bool ParseAnimationFileType(const std::string& name, int* fileType) {
    static const struct {
        const char* name;
        int type;
    } kTypes[] = {{"asciicast", AnimationExportSettings::kAsciicast},
                  {"gif", AnimationExportSettings::kGif},
                  {"apng", AnimationExportSettings::kApng}};
    for (const auto& t : kTypes)
        if (name == t.name) {
            *fileType = t.type;
            return true;
        }
    return false;
}

bool WriteAnimationFile(const CCellscribeDoc& doc, const AnimationFileSettings& settings,
                        const ByteSink& sink, const ExportProgress& progress, std::string* error) {
    if (settings.fileType != AnimationExportSettings::kAsciicast)
        return WritePictures(doc, settings, sink, progress, error);
    AsciicastSettings cast;
    cast.tickMs = settings.tickMs;
    cast.defaultHighlight = settings.defaultHighlight;
    cast.title = settings.title;
    cast.codePage = settings.codePage;
    bool sinkFailed = false;
    const bool made = ExportAsciicast(
        doc, cast,
        [&](std::string_view piece) {
            if (!sinkFailed && !sink(piece)) sinkFailed = true;
        },
        progress);
    if (sinkFailed) return Fail(error, "the file could not be written");
    if (!made) return Fail(error, "");
    return true;
}

ExportOutcome ExportAnimationFile(const CCellscribeDoc& doc, const AnimationFileSettings& settings,
                                  const std::string& path, const ExportProgress& progress,
                                  std::string* reason) {
    const std::uint64_t bound = SizeBound(doc, settings);
    // When the export is measured first, that pass is the first half of the way.
    const bool twoPasses = bound > file::kMaxOutputBytes;
    return WriteBoundedExport(
        path, bound,
        [&](const ByteSink& sink, bool measuring, std::string* error) {
            ExportProgress passProgress;
            if (progress)
                passProgress = [&](int done, int total) {
                    if (!twoPasses) return progress(done, total);
                    return progress(measuring ? done : total + done, 2 * total);
                };
            return WriteAnimationFile(doc, settings, sink, passProgress, error);
        },
        reason);
}
