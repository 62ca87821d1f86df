// Where a modeless window opens so that it leaves a part of the screen in
// view (the replace dialog beside the cells it edits).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner for a window of `size` inside `screen` that does not
// cover `avoid`: right of it, else left, else below, else above, each as
// near as may be; where none has room, the side with the most, kept on screen.
QPoint PlaceBeside(const QRect& avoid, const QSize& size, const QRect& screen);
