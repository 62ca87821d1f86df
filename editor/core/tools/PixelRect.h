// A rectangle of pixels (left, top, width, height) for the bars' layout
// rules, which stay free of the window toolkit.
#pragma once

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Right() const { return x + width; } // one past the last column
    int Bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < Right() && py < Bottom();
    }
    // From corners as the layout gives them: the far corner is exclusive.
    static PixelRect Corners(int left, int top, int right, int bottom) {
        return PixelRect{left, top, right - left, bottom - top};
    }
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};
