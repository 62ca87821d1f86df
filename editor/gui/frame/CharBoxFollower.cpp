#include "frame/CharBoxFollower.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>

BoxRect CCharBoxFollower::BoxOf(const QWidget* w) {
    const QRect r = w->frameGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

CCharBoxFollower::CCharBoxFollower(QDockWidget* dock, QWidget* view, QWidget* frame,
                                   CCharBoxAttach& attach)
    : QObject(dock), dock_(dock), view_(view), frame_(frame), attach_(attach),
      frameLeft_(frame->x()) {
    dock->installEventFilter(this);
    view->installEventFilter(this);
    frame->installEventFilter(this);
}

bool CCharBoxFollower::eventFilter(QObject* watched, QEvent* event) {
    if (moving_ || !dock_->isFloating() || !dock_->isVisible()) return false;
    const int viewRight = view_->mapToGlobal(QPoint(view_->width(), 0)).x();
    const int viewTop = view_->mapToGlobal(QPoint(0, 0)).y();
    if (watched == dock_ && event->type() == QEvent::Move &&
        (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
        const int mainRight = frame_->frameGeometry().right() + 1;
        place(attach_.Drag(BoxOf(dock_), viewRight, viewTop, mainRight));
    } else if ((watched == view_ && event->type() == QEvent::Resize) ||
               (watched == frame_ && event->type() == QEvent::Move)) {
        const int movedBy = frame_->x() - frameLeft_;
        frameLeft_ = frame_->x();
        if (frame_->isMinimized()) return false;
        if (auto box = attach_.Follow(BoxOf(dock_), viewRight, viewTop, movedBy)) place(*box);
    }
    return false;
}

void CCharBoxFollower::place(const BoxRect& box) {
    if (box == BoxOf(dock_)) return;
    moving_ = true;
    dock_->move(box.left, box.top);
    moving_ = false;
}
