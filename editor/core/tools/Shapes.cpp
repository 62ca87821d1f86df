#include "tools/Shapes.h"

#include <algorithm>
#include <cstdlib>

namespace shapes {

std::vector<Point> Line(int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
    int err = dx + dy;
    for (int x = x0, y = y0;;) {
        points.push_back({x, y});
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    return points;
}

std::vector<Point> Rectangle(int x0, int y0, int x1, int y1, bool filled) {
    const int left = std::min(x0, x1), right = std::max(x0, x1);
    const int top = std::min(y0, y1), bottom = std::max(y0, y1);
    std::vector<Point> points;
    for (int y = top; y <= bottom; ++y) {
        const bool edgeRow = y == top || y == bottom;
        for (int x = left; x <= right; ++x)
            if (filled || edgeRow || x == left || x == right) points.push_back({x, y});
    }
    return points;
}

std::vector<Point> Of(Kind kind, int x0, int y0, int x1, int y1) {
    switch (kind) {
    case Kind::Line: return Line(x0, y0, x1, y1);
    case Kind::Rectangle: return Rectangle(x0, y0, x1, y1, false);
    case Kind::FilledRectangle: return Rectangle(x0, y0, x1, y1, true);
    }
    return {};
}

} // namespace shapes
