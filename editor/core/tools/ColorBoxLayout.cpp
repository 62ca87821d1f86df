#include "tools/ColorBoxLayout.h"

#include <algorithm>

namespace color_box {

PixelRect ControlRect(BoxOrientation o) {
    return o == BoxOrientation::Horizontal ? PixelRect{0, 0, 200, 36} : PixelRect{0, 0, 36, 188};
}

// The vertical indicator is the horizontal one mirrored at the diagonal.
namespace {
PixelRect Transposed(const PixelRect& r) {
    return PixelRect{r.y, r.x, r.height, r.width};
}
PixelRect ForLayout(BoxOrientation o, const PixelRect& horizontal) {
    return o == BoxOrientation::Horizontal ? horizontal : Transposed(horizontal);
}
} // namespace

PixelRect IndicatorFrame(BoxOrientation o) {
    return ForLayout(o, PixelRect::Corners(1, 2, 31, 33));
}

PixelRect BackgroundSquare(BoxOrientation o) {
    return ForLayout(o, PixelRect::Corners(13, 14, 25, 26));
}

PixelRect ForegroundSquare(BoxOrientation o) {
    return ForLayout(o, PixelRect::Corners(6, 7, 18, 19));
}

Cell CellAt(BoxOrientation o, int row, int column) {
    Cell c;
    c.row = row;
    c.column = column;
    if (o == BoxOrientation::Horizontal) {
        c.palette = column == 8 ? kNoColour : 8 * row + column;
        c.swatch = PixelRect{37 + kPitch * column, 3 + kPitch * row, kSwatchSize, kSwatchSize};
    } else {
        c.palette = 8 * row + column;
        c.swatch = PixelRect{3 + kPitch * row, 37 + kPitch * column, kSwatchSize, kSwatchSize};
    }
    return c;
}

std::vector<Cell> Cells(BoxOrientation o) {
    const int columns = o == BoxOrientation::Horizontal ? 9 : 8;
    std::vector<Cell> cells;
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < columns; ++k)
            cells.push_back(CellAt(o, r, k));
    return cells;
}

// The divisions truncate toward zero, as the stored layout always did: the
// few pixels just left of and above the first cell still count as its own.
bool HitTest(BoxOrientation o, int x, int y, Cell* cell) {
    int r = 0, k = 0;
    if (o == BoxOrientation::Horizontal) {
        k = (x - 35) / kPitch;
        r = y / kPitch;
        if (x < 34 || k > 8 || r < 0 || r > 1) return false;
    } else {
        r = x / kPitch;
        k = (y - 35) / kPitch;
        if (x < -1 || r < 0 || r > 1 || k < 0 || k > 7) return false;
    }
    if (cell) *cell = CellAt(o, r, k);
    return true;
}

PixelRect HoverInner(const Cell& cell) {
    return PixelRect{cell.swatch.x - 1, cell.swatch.y - 1, 15, 15};
}

PixelRect HoverOuter(const Cell& cell) {
    const PixelRect in = HoverInner(cell);
    return PixelRect{in.x - 2, in.y - 2, in.width + 3, in.height + 3};
}

std::string VerticalSample(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        out.append(utf8, i, n);
        out.push_back(' ');
        i += n;
    }
    return out;
}

BarLayout LayoutBar(BoxOrientation o, int sampleBytes, int verticalChars, int toolbarLength) {
    BarLayout l;
    const int length = std::max(106, toolbarLength);
    if (o == BoxOrientation::Horizontal) {
        const int n = sampleBytes;
        if (n > 0) {
            l.sample = PixelRect::Corners(5, 6, 6 * n + 15, 37);
            l.palette = PixelRect{6 * n + 18, 4, 200, 36};
        } else {
            l.palette = PixelRect{5, 4, 200, 36};
        }
        l.toolbar = PixelRect{l.palette.x + 202, 11, length, 30};
        l.width = l.toolbar.Right() + 4;
        l.height = 44;
    } else {
        const int m = verticalChars;
        if (m > 0) {
            l.sample = PixelRect::Corners(6, 5, 37, 6 * m + 13);
            l.palette = PixelRect{4, 6 * m + 15, 36, 179};
        } else {
            l.palette = PixelRect{4, 5, 36, 179};
        }
        l.toolbar = PixelRect{3, l.palette.y + 186, 40, length};
        l.width = 44;
        l.height = l.toolbar.Bottom() + 4;
    }
    return l;
}

} // namespace color_box
