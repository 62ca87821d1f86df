// CP437 art in the VGA's nine-pixel letter spacing, as SAUCE asks for it:
// cells of 9 x 16 pixels, the ninth column repeating the eighth for the
// line-drawing bytes 0xC0-0xDF and blank for the others. Only the render of
// a picture uses it; the view keeps the board's cell layout.
#pragma once

#include <QImage>

class CAnsiPage;
namespace vga_font {
struct Font;
}

namespace nine_columns {

constexpr int kCellWidth = 9;

// Paints `rows` cell rows of `page` from `firstRow` into `band` (an RGB32
// image of page.Width() * 9 * zoom by rows * font.height * zoom pixels): the
// text and background layers, each pixel `zoom` times as wide and high.
void PaintRows(QImage& band, const CAnsiPage& page, const vga_font::Font& font, int firstRow,
               int rows, int zoom);

} // namespace nine_columns
