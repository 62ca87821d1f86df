// The blinking cells of a part of a page, for the view's blink phase: it
// repaints only these, and keeps its blink timer only while there are any.
#pragma once

#include <vector>

#include "page/AnsiPage.h"
#include "page/CellRect.h"

// One rectangle (one row high) per run of neighbouring blinking cells in
// `area` (clipped to the page), widened at its ends to whole double-byte
// characters, so a repaint of it redraws every glyph it touches whole.
std::vector<CellRect> BlinkRuns(const CAnsiPage& page, const CellRect& area);

// Whether `area` (clipped to the page) holds a blinking cell; stops at the first.
bool HasBlinkingCell(const CAnsiPage& page, const CellRect& area);
