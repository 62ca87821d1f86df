// The points of the line and rectangle tools, in any grid (cells or
// half-block pixels): a line from one end to the other with no gaps and no
// doubled steps, a rectangle's outline or its whole area.
#pragma once

#include <vector>

namespace shapes {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

enum class Kind { Line, Rectangle, FilledRectangle };

// Each point once, from (x0, y0) to (x1, y1), one step a column or row
// along the longer axis.
std::vector<Point> Line(int x0, int y0, int x1, int y1);
// Any two opposite corners; the outline goes round once, row by row.
std::vector<Point> Rectangle(int x0, int y0, int x1, int y1, bool filled);
std::vector<Point> Of(Kind kind, int x0, int y0, int x1, int y1);

} // namespace shapes
