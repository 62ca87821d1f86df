// Cell-size rules of the four canvas modes and the scrollable extent they imply.
#pragma once

enum CanvasMode : int {
    kCanvasFitWindow = 0,
    kCanvasFitWidth = 1,
    kCanvasFixedColumns = 2,
    kCanvasFixedCellSize = 3,
};

struct CanvasLayoutInput {
    int mode = kCanvasFitWindow;
    int clientWidth = 0;
    int clientHeight = 0;
    int pageWidth = 80;
    int pageHeight = 24;
    int fixColCount = 80; // FixColCount, mode 2
    int fixGridSize = 6;  // FixGridSize, mode 3
};

// Cell width in pixels (the height is always twice it); 0 when the page has
// no columns, in which case the layout is left alone.
int CanvasCellWidth(const CanvasLayoutInput& in);

struct CanvasExtent {
    int width = 0;
    int height = 0;
};

// Scrollable extent in pixels. Fit-window mode scrolls over the page drawn at
// cell width 1, which always fits, so it never shows scroll bars.
CanvasExtent CanvasScrollExtent(int mode, int pageWidth, int pageHeight, int cellWidth);
