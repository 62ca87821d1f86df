// Where the colour box draws its indicator and swatches and which swatch a
// point lies over, in both layouts: two rows of nine cells when the bar is
// wide (palette entries and a no-colour cell per row), two columns of eight
// when it is docked at a side (no no-colour cells). Also where the colour
// box bar puts its sample text, the palette and the attribute toolbar.
#pragma once

#include <string>
#include <vector>

#include "tools/PixelRect.h"

enum class BoxOrientation { Horizontal, Vertical };

namespace color_box {

constexpr int kSwatchSize = 12;
constexpr int kPitch = 18;
// The palette entry of a no-colour cell.
constexpr int kNoColour = -1;

struct Cell {
    int row = 0;      // r: 0 or 1 (the column pair in the vertical layout)
    int column = 0;   // k: 0..8 (0..7 vertically)
    int palette = 0;  // 0-15, or kNoColour
    PixelRect swatch; // the 12 x 12 square
};

// The control's bitmap: 200 x 36 or 36 x 188.
PixelRect ControlRect(BoxOrientation o);
// The indicator's one-pixel frame and its two squares (the foreground one is
// drawn over the background one).
PixelRect IndicatorFrame(BoxOrientation o);
PixelRect BackgroundSquare(BoxOrientation o);
PixelRect ForegroundSquare(BoxOrientation o);

// Every cell of the layout, row by row.
std::vector<Cell> Cells(BoxOrientation o);
// The cell at row r and column k of the layout.
Cell CellAt(BoxOrientation o, int row, int column);
// The cell under a point of the control; false over no cell.
bool HitTest(BoxOrientation o, int x, int y, Cell* cell);

// The hover framing of a cell: a 2-pixel 15 x 15 rectangle one pixel up and
// left of the swatch, and a 1-pixel one around it.
PixelRect HoverInner(const Cell& cell);
PixelRect HoverOuter(const Cell& cell);

// The sample text as the vertical bar shows it: every character followed
// by a space, so that it breaks one character a line. Works on UTF-8.
std::string VerticalSample(const std::string& utf8);

struct BarLayout {
    PixelRect sample; // empty without sample text
    PixelRect palette;
    PixelRect toolbar;
    int width = 0; // the whole bar
    int height = 0;
};
// `sampleBytes` is the sample text's length in CP936 bytes (horizontal);
// `verticalChars` the length in characters of its vertical form;
// `toolbarLength` the attribute toolbar's own length along the bar, which
// is given room when the window system's buttons are larger than 106 pixels.
BarLayout LayoutBar(BoxOrientation o, int sampleBytes, int verticalChars, int toolbarLength = 106);

} // namespace color_box
