// The view's commands: undo/redo, repeat, layers, fonts, seamless view, printing.
#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "file/FileLimits.h"
#include "file/InputFile.h"
#include "lang/StringIds.h"
#include "input/FontApply.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "settings/OptionsModel.h"
#include "shell/UiText.h"
#include "view/CellscribeView.h"

namespace {

CommandState Checked(bool on) {
    return CommandState{true, true, on};
}

} // namespace

void CCellscribeView::RegisterCommands(CCommandRegistry& table) {
    RegisterSelectionCommands(table);
    table.Register(
        cmd::EditUndo, [this] { Undo(); },
        [this] {
            return CommandState{session_.CanUndo(), false, false};
        });
    table.Register(
        cmd::EditRedo, [this] { Redo(); },
        [this] {
            return CommandState{session_.CanRedo(), false, false};
        });
    table.Register(cmd::EditRepeat, [this] { RepeatLastCharacter(); });
    table.Register(
        cmd::LayerText, [this] { ToggleLayer(kLayerText); },
        [this] { return Checked(options_->DisplayMode & kLayerText); });
    table.Register(
        cmd::LayerBackground, [this] { ToggleLayer(kLayerBackground); },
        [this] { return Checked(options_->DisplayMode & kLayerBackground); });
    table.Register(
        cmd::LayerPicture, [this] { TogglePictureLayer(); },
        [this] { return Checked(options_->DisplayMode & kLayerPicture); });
    // Fonts 2-4 (0 and 1 are the view's own, which no item stands for).
    constexpr int kFirstItemFont = 2;
    for (int id = cmd::FontSong; id <= cmd::FontKai; ++id)
        table.Register(
            id, [this, id] { SetFont(id - cmd::FontSong + kFirstItemFont); },
            [this, id] {
                return Checked(session_.CurrentAttr().font == id - cmd::FontSong + kFirstItemFont);
            });
    table.Register(cmd::FontButton, [this] { ApplyFontToSelection(); });
    table.Register(
        cmd::ViewSeamless, [this] { ToggleSeamlessView(); },
        [this] {
            return CommandState{options_->CanvasMode == 0, true, IsSeamlessSize()};
        });
    table.Register(
        cmd::ViewOnionSkin, [this] { SetOnionSkin(!onionSkin_, onionNext_); },
        [this] { return Checked(onionSkin_); });
    table.Register(
        cmd::ViewOnionNext, [this] { SetOnionSkin(onionSkin_ || !onionNext_, !onionNext_); },
        [this] { return Checked(onionNext_); });
    table.Register(cmd::ZoomIn, [this] { ZoomIn(); });
    table.Register(cmd::ZoomOut, [this] { ZoomOut(); });
    table.Register(cmd::ZoomReset, [this] { ZoomReset(); });
    table.Register(57607, [this] { Print(); });
    table.Register(57609, [this] { PrintPreview(); });
}

// Only the step's cells repaint: the session reports them through the document.
void CCellscribeView::Undo() {
    session_.Undo();
}

void CCellscribeView::Redo() {
    session_.Redo();
}

void CCellscribeView::RepeatLastCharacter() {
    const std::vector<std::uint8_t> bytes = session_.Input().RepeatBytes();
    if (bytes.empty()) return;
    TypeBytes(std::string(bytes.begin(), bytes.end()));
}

void CCellscribeView::ToggleLayer(int bit) {
    options_.SetInt("DisplayMode", options_->DisplayMode ^ bit);
}

bool CCellscribeView::LoadBackgroundPicture(const QString& path) {
    // Through the file layer: a FIFO or a device is refused, not waited on.
    std::string bytes, reason;
    if (file::ReadRegularFile(QFile::encodeName(path).toStdString(), file::kMaxInputBytes, bytes,
                              &reason) != file::ReadStatus::Ok) {
        emit errorMessage(ui::Format(str::CannotOpenPicture, path) + QStringLiteral("：") +
                          QString::fromLocal8Bit(reason.c_str()));
        return false;
    }
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        // Readable but not a picture: the layer must not come on without one.
        emit errorMessage(ui::Format(str::CannotOpenPicture, path));
        return false;
    }
    picture_ = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

void CCellscribeView::TogglePictureLayer() {
    if (options_->DisplayMode & kLayerPicture) {
        picture_ = QImage();
        options_.SetInt("DisplayMode", options_->DisplayMode & ~kLayerPicture);
        return;
    }
    if (picture_.isNull()) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          ui::String(str::PictureFilter));
        if (path.isEmpty() || !LoadBackgroundPicture(path)) return;
    }
    options_.SetInt("DisplayMode", options_->DisplayMode | kLayerPicture);
}

void CCellscribeView::SetFont(int font) {
    CellAttr attr = session_.CurrentAttr();
    attr.font = std::clamp(font, 0, 4);
    session_.SetCurrentAttr(attr);
    ApplyFontToSelection();
}

void CCellscribeView::ApplyFontToSelection() {
    if (!session_.HasSelection()) return;
    session_.Damage(session_.Guarded([&] {
        return ApplyFontToRect(Page(), session_.Selection(), session_.CurrentAttr().font,
                               session_.CaretX(), session_.CaretY());
    }));
}

// --- seamless view -------------------------------------------------------------------------

bool CCellscribeView::IsSeamlessSize() const {
    return size() == QSize(7 * doc_.PageWidth() + 5, 14 * doc_.PageHeight() + 5);
}

void CCellscribeView::ToggleSeamlessView() {
    QWidget* frame = window();
    if (!frame || frame == this) return;
    const QSize target(7 * doc_.PageWidth() + 5, 14 * doc_.PageHeight() + 5);
    QRect goal = frame->geometry();
    goal.setWidth(goal.width() + target.width() - width());
    goal.setHeight(goal.height() + target.height() - height());
    if (frame->geometry() != goal) {
        savedPlacement_ = frame->saveGeometry();
        hasSavedPlacement_ = true;
        frame->showNormal();
        frame->setGeometry(goal);
        frame->show();
    } else if (hasSavedPlacement_) {
        frame->restoreGeometry(savedPlacement_);
    }
}

// --- printing --------------------------------------------------------------------------------

void CCellscribeView::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(&printer);
}

void CCellscribeView::PrintPreview() {
    QPrintPreviewDialog preview(this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(printer); });
    preview.exec();
}

void CCellscribeView::PrintTo(QPrinter* printer) {
    const CAnsiPage& page = Page();
    if (!page.HasRows()) return;
    QPainter p;
    if (!p.begin(printer)) return;
    CanvasStyle style = Style();
    style.blinkPhase = false;
    style.hasSelection = false;
    const int w = style.cellWidth;
    const int h = 2 * w;
    // The page is printed as wide as the paper, in bands of whole rows.
    const QRect paper = printer->pageLayout().paintRectPixels(printer->resolution());
    const qreal scale = qreal(paper.width()) / (page.Width() * w);
    const int rowsPerSheet = std::max(1, int(std::floor(paper.height() / (scale * h))));
    for (int firstRow = 0; firstRow < page.Height(); firstRow += rowsPerSheet) {
        if (firstRow > 0) printer->newPage();
        const int rows = std::min(rowsPerSheet, page.Height() - firstRow);
        const QRect band(0, firstRow * h, page.Width() * w, rows * h);
        p.save();
        p.scale(scale, scale);
        p.translate(0, -band.top());
        painter_.Paint(p, page, band, style);
        p.restore();
    }
    p.end();
}
