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
    // Fit window never draws cells narrower than this (FitMinCellWidth); 0 or 1 lets the
    // formula alone decide.
    int fitMinCellWidth = 0;
    // Zoom steps of one pixel of cell width (two of height) added to the mode's width.
    int zoom = 0;
};

// Bounds of a zoomed cell width: one pixel, and a cell that still fits a screen.
constexpr int kMinCellWidth = 1, kMaxCellWidth = 64;

// Cell width in pixels (the height is always twice it); 0 when the page has
// no columns, in which case the layout is left alone. The mode's width, the
// fit-window minimum, then the zoom steps, kept within the bounds above.
int CanvasCellWidth(const CanvasLayoutInput& in);

// The zoom steps that give `cellWidth` over a mode's unzoomed width `base`,
// kept so the zoomed width stays within the bounds.
int ClampZoom(int base, int zoom);

struct CanvasExtent {
    int width = 0;
    int height = 0;
};

// Scrollable extent in pixels: the page at its cell size, in every mode (an
// unzoomed fit-window page fits, so it shows no scroll bars; past the minimum
// or zoomed in, it scrolls).
CanvasExtent CanvasScrollExtent(int pageWidth, int pageHeight, int cellWidth);
