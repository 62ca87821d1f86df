#include "input/CanvasLayout.h"

#include <algorithm>

int CanvasCellWidth(const CanvasLayoutInput& in) {
    if (in.pageWidth <= 0) return 0;
    int w;
    switch (in.mode) {
    case kCanvasFitWindow:
        w = in.pageHeight > 0
                ? std::min(in.clientWidth / in.pageWidth, in.clientHeight / (2 * in.pageHeight))
                : in.clientWidth / in.pageWidth;
        break;
    case kCanvasFitWidth:
        w = in.clientWidth / in.pageWidth;
        break;
    case kCanvasFixedColumns:
        // A zero or negative count would divide by zero; such a value only comes from a
        // damaged settings file, and one column is the narrowest sensible view.
        w = in.clientWidth / std::max(in.fixColCount, 1);
        break;
    case kCanvasFixedCellSize:
        w = in.fixGridSize;
        break;
    default:
        w = 1;
        break;
    }
    w = std::max(w, 1);
    if (in.mode == kCanvasFitWindow) w = std::max(w, in.fitMinCellWidth);
    return w + ClampZoom(w, in.zoom);
}

int ClampZoom(int base, int zoom) {
    // A mode may ask for more than the largest zoomed cell (a very narrow
    // column count): zooming never makes that one larger, only smaller.
    const int b = std::max(base, kMinCellWidth);
    return std::clamp(zoom, kMinCellWidth - b, std::max(kMaxCellWidth, b) - b);
}

CanvasExtent CanvasScrollExtent(int pageWidth, int pageHeight, int cellWidth) {
    return CanvasExtent{pageWidth * cellWidth, pageHeight * 2 * cellWidth};
}
