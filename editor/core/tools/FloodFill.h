// The fill bucket's rule: a 4-connected region of cells, taken cell by cell
// (double-byte characters are not kept together), gets a new background or,
// in foreground mode, a new foreground colour with its brightness.
#pragma once

#include "page/CellAttr.h"
#include "page/CellRect.h"

class CAnsiPage;

// Background mode: the region is every cell connected to (column, row)
// through cells of the start cell's background; they take `attr`'s
// background. Foreground mode: a cell's value is foreground + 8 * bold,
// spaces never belong, and the region takes `attr`'s foreground and bold.
// Nothing happens when the start already has the new value (or is a space
// in foreground mode). Each changed cell is recorded in the page's current
// undo step first. Answers the cells changed, as one rectangle around them.
//
// The region is walked along rows with an explicit stack of runs, so its
// size is bounded by the heap and not by the call stack; each run is saved
// for undo as one rectangle.
CellRect FloodFill(CAnsiPage& page, int column, int row, bool foregroundMode, const CellAttr& attr);
