#include "view/SeamlessSize.h"

#include <QWidget>

#include "document/CellscribeDoc.h"

namespace {
QSize SeamlessTarget(const CCellscribeDoc& document) {
    return QSize(7 * document.PageWidth() + 5, 14 * document.PageHeight() + 5);
}
} // namespace

bool CSeamlessSize::IsSeamless() const {
    return view_.size() == SeamlessTarget(document_);
}

void CSeamlessSize::Toggle() {
    QWidget* frame = view_.window();
    if (!frame || frame == &view_) return;
    const QSize target = SeamlessTarget(document_);
    QRect goal = frame->geometry();
    goal.setWidth(goal.width() + target.width() - view_.width());
    goal.setHeight(goal.height() + target.height() - view_.height());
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
