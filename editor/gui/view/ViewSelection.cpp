// The view's side of the selection: the floating block's picture.
#include <QPainter>

#include "command/CommandIds.h"
#include "gbk/Gbk.h"
#include "command/CommandRegistry.h"
#include "lang/StringIds.h"
#include "page/AnsiReader.h"
#include "settings/OptionsModel.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "tools/PointerTool.h"
#include "view/CellscribeView.h"
#include "view/ViewClipboard.h"

// --- the pointer's floating block -------------------------------------------------------

CPointerTool* CCellscribeView::Pointer() const {
    return dynamic_cast<CPointerTool*>(session_.Tools().Find(CEditSession::kPointerTool));
}

void CCellscribeView::ShowPointerState() {
    const CPointerTool* pointer = Pointer();
    const CPointerTool::Floating* floating = pointer ? pointer->FloatingBlock() : nullptr;
    QRect now;
    if (floating && !floatingImage_.isNull()) {
        const int w = cellWidth_, h = 2 * cellWidth_;
        now = QRect(QPoint(floating->x * w - 1, floating->y * h - 1), floatingImage_.size());
    }
    if (now != shownFloating_) {
        const QPoint off = ScrollOffset();
        if (!shownFloating_.isNull()) viewport()->update(shownFloating_.translated(-off));
        if (!now.isNull()) viewport()->update(now.translated(-off));
        shownFloating_ = now;
    }
    if (!floating) floatingImage_ = QImage();
    // Marked cells and a floating block hold still: the blink restarts on
    // every step of a drag and waits while a block floats.
    if (floating) {
        StopBlinkTimer();
    } else if (pointer && pointer->Dragging()) {
        SetBlinkPhase(false);
        RestartBlinkTimer();
    } else if (!blinkTimer_.isActive()) {
        RestartBlinkTimer();
    }
    const CellRect marked = pointer ? pointer->Marked() : CellRect{};
    SetDragSizeText(marked.IsEmpty()
                        ? QString()
                        : QStringLiteral("%1x%2").arg(marked.Width()).arg(marked.Height()));
}

void CCellscribeView::PaintFloatingBlock(QPainter& painter) {
    if (shownFloating_.isNull() || floatingImage_.isNull()) return;
    painter.drawImage(shownFloating_.topLeft() - ScrollOffset(), floatingImage_);
}
