// Block elements, box drawing and the corner triangles drawn as shapes that
// fill their cells exactly, so neighbouring cells join without gaps; font
// glyphs for them rarely cover the whole cell.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace cellglyphs {

// True for the characters DrawShape draws.
bool IsShape(char32_t cp);

// Draws `cp` into `box` (the character's cells: one cell wide for a
// single-byte character, two for a double-byte one) in `fg`; `bg` is the
// colour behind it, used for the shade.
void DrawShape(QPainter& painter, char32_t cp, const QRect& box, const QColor& fg,
               const QColor& bg);

} // namespace cellglyphs
