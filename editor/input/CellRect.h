// An inclusive rectangle of cells, used to report what an edit touched so the
// view can repaint only that.
#pragma once

#include <algorithm>

struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive; right < left means empty
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    static CellRect Cells(int left, int top, int right, int bottom) {
        return CellRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)};
    }
    // Smallest rectangle covering both; an empty side is ignored.
    CellRect United(const CellRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return CellRect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                        std::max(bottom, o.bottom)};
    }
    bool operator==(const CellRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
