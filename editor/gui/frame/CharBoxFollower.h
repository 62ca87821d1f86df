// Keeps the floating character box beside the view: snaps it while it is
// dragged and moves it when the view changes size or the main window moves.
#pragma once

#include <QObject>

#include "charset/CharBoxAttach.h"

class QDockWidget;
class QWidget;

class CCharBoxFollower : public QObject {
  public:
    // Watches all three; it belongs to the dock.
    CCharBoxFollower(QDockWidget* dock, QWidget* view, QWidget* frame, CCharBoxAttach& attach);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The box's frame rectangle, as the attach rules take it.
    static BoxRect BoxOf(const QWidget* w);

  private:
    void place(const BoxRect& box);

    QDockWidget* dock_;
    QWidget* view_;
    QWidget* frame_;
    CCharBoxAttach& attach_;
    int frameLeft_;
    bool moving_ = false;
};
