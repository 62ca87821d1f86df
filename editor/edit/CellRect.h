// An inclusive rectangle of cells, as the view's selection holds it.
#pragma once

struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
