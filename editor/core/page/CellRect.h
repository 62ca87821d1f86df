// The one rectangle of cells, inclusive on every side, in (column, row)
// order: left and right are columns, top and bottom are rows. Edits report
// what they touched in it, selections are held in it, the view repaints it.
#pragma once

#include <algorithm>

struct CellRect {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive; right < left means empty
    int bottom = -1;

    bool IsEmpty() const { return right < left || bottom < top; }
    int Width() const { return IsEmpty() ? 0 : right - left + 1; }
    int Height() const { return IsEmpty() ? 0 : bottom - top + 1; }
    bool Contains(int column, int row) const {
        return column >= left && column <= right && row >= top && row <= bottom;
    }
    // Any two corners, in either order.
    static CellRect Cells(int left, int top, int right, int bottom) {
        return CellRect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                        std::max(top, bottom)};
    }
    static CellRect Cell(int column, int row) { return CellRect{column, row, column, row}; }
    // Smallest rectangle covering both; an empty side is ignored.
    CellRect United(const CellRect& o) const {
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return CellRect{std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                        std::max(bottom, o.bottom)};
    }
    // The part inside `o`; empty when they do not meet.
    CellRect Intersected(const CellRect& o) const {
        const CellRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                         std::min(bottom, o.bottom)};
        return r.IsEmpty() ? CellRect{} : r;
    }
    bool operator==(const CellRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const CellRect& o) const { return !(*this == o); }
};
