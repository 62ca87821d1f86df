// The seamless view: the window sized so the view shows the page at 7x14
// pixels a cell with no margin but the frame's; the second toggle puts the
// window back where it was.
#pragma once

#include <QByteArray>

class CCellscribeDoc;
class QWidget;

class CSeamlessSize {
  public:
    // `view` lies in a window of its own; `document` gives the page size.
    CSeamlessSize(QWidget& view, const CCellscribeDoc& document)
        : view_(view), document_(document) {}

    bool IsSeamless() const;
    void Toggle();

  private:
    QWidget& view_;
    const CCellscribeDoc& document_;
    QByteArray savedPlacement_;
    bool hasSavedPlacement_ = false;
};
