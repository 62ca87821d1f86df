// CP437 cells drawn with the VGA font: each glyph an image of the cell's size
// in the text colour, transparent elsewhere, made once and kept. At cells of
// 8 x 16 pixels (or whole multiples) every font pixel is a square of pixels.
#pragma once

#include <QImage>
#include <cstdint>

#include "render/VgaFont.h"

namespace vga_glyphs {

// The glyph of CP437 byte `b` for a cell of `width` x `height` pixels.
const QImage& Glyph(const vga_font::Font& font, std::uint8_t b, QRgb colour, int width, int height);

} // namespace vga_glyphs
