#include "shell/BesidePlacement.h"

#include <algorithm>

namespace {
constexpr int kGap = 8;

QPoint KeptOnScreen(QPoint at, const QSize& size, const QRect& screen) {
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    at.setY(std::clamp(at.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return at;
}
} // namespace

QPoint PlaceBeside(const QRect& avoid, const QSize& size, const QRect& screen) {
    const int roomRight = screen.right() - avoid.right() - kGap;
    const int roomLeft = avoid.left() - screen.left() - kGap;
    const int roomBelow = screen.bottom() - avoid.bottom() - kGap;
    const int roomAbove = avoid.top() - screen.top() - kGap;
    const QPoint right(avoid.right() + 1 + kGap, avoid.top());
    const QPoint left(avoid.left() - kGap - size.width(), avoid.top());
    const QPoint below(avoid.left(), avoid.bottom() + 1 + kGap);
    const QPoint above(avoid.left(), avoid.top() - kGap - size.height());
    if (roomRight >= size.width()) return KeptOnScreen(right, size, screen);
    if (roomLeft >= size.width()) return KeptOnScreen(left, size, screen);
    if (roomBelow >= size.height()) return KeptOnScreen(below, size, screen);
    if (roomAbove >= size.height()) return KeptOnScreen(above, size, screen);
    const int most = std::max({roomRight, roomLeft, roomBelow, roomAbove});
    const QPoint best = most == roomRight  ? right
                        : most == roomLeft ? left
                        : most == roomBelow ? below
                                            : above;
    return KeptOnScreen(best, size, screen);
}
