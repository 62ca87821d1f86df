#include "render/NineColumnCells.h"

#include "page/AnsiPage.h"
#include "page/CellAttr.h"
#include "render/VgaFont.h"

namespace nine_columns {

void PaintRows(QImage& band, const CAnsiPage& page, const vga_font::Font& font, int firstRow,
               int rows, int zoom) {
    const std::uint32_t* palette = page.Palette();
    const bool ice = page.IceColours();
    const int cellHeight = font.height;
    for (int r = 0; r < rows; ++r) {
        const int row = firstRow + r;
        const std::uint8_t* text = page.TextRow(row);
        for (int gy = 0; gy < cellHeight; ++gy) {
            for (int zy = 0; zy < zoom; ++zy) {
                const int y = (r * cellHeight + gy) * zoom + zy;
                auto* line = reinterpret_cast<QRgb*>(band.scanLine(y));
                for (int c = 0; c < page.Width(); ++c) {
                    const CellAttr a = page.Attr(c, row);
                    const QRgb fg = 0xFF000000u | palette[TextColourIndex(a)];
                    const QRgb bg = 0xFF000000u | palette[BackgroundColourIndex(a, ice)];
                    QRgb* cell = line + c * kCellWidth * zoom;
                    for (int gx = 0; gx < kCellWidth; ++gx) {
                        const QRgb colour = vga_font::Pixel(font, text[c], gx, gy, true) ? fg : bg;
                        for (int zx = 0; zx < zoom; ++zx)
                            cell[gx * zoom + zx] = colour;
                    }
                }
            }
        }
    }
}

} // namespace nine_columns
