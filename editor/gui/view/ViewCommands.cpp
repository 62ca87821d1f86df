// The view's commands: undo/redo, repeat, layers, fonts, seamless view, printing.
#include <QFileDialog>
#include <QWindow>
#include <algorithm>

#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "lang/StringIds.h"
#include "input/FontApply.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "settings/OptionsModel.h"
#include "shell/UiText.h"
#include "view/BackgroundPicture.h"
#include "view/CellscribeView.h"
#include "view/EditMenuCommands.h"
#include "view/PagePrinter.h"
#include "view/SeamlessSize.h"

namespace {

CommandState Checked(bool on) {
    return CommandState{true, true, on};
}

} // namespace

void CCellscribeView::RegisterCommands(CCommandRegistry& table) {
    editCommands_->Register(table);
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
        cmd::ViewSeamless, [this] { seamless_->Toggle(); },
        [this] {
            return CommandState{options_->CanvasMode == 0, true, seamless_->IsSeamless()};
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
    table.Register(cmd::FilePrint, [this] { printer_->Print(this); });
    table.Register(cmd::FilePrintPreview, [this] { printer_->Preview(this); });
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

void CCellscribeView::TogglePictureLayer() {
    if (options_->DisplayMode & kLayerPicture) {
        picture_->Clear();
        options_.SetInt("DisplayMode", options_->DisplayMode & ~kLayerPicture);
        return;
    }
    if (picture_->IsNull()) {
        const QString path = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          ui::String(str::PictureFilter));
        if (path.isEmpty()) return;
        QString error;
        if (!picture_->Load(path, &error)) {
            emit errorMessage(error);
            return;
        }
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
