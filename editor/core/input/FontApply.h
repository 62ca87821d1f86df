// Gives the cells of a rectangle one `font` value as a single undo step.
#pragma once

#include "page/CellRect.h"

class CAnsiPage;

// The rectangle is clamped into the page and widened to whole characters at
// its left and right edges. Returns the cells changed.
CellRect ApplyFontToRect(CAnsiPage& page, CellRect rect, int font, int caretX, int caretY);
