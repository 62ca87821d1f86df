// The fonts a page's CP437 cells are drawn in: a picture's own glyphs (an
// XBIN font, kept by the document) or the VGA font. A 512-glyph picture font
// is two fonts, the second for cells of a bright foreground.
#pragma once

#include "render/VgaFont.h"

class CAnsiPage;
struct CellAttr;

namespace page_glyphs {

struct Banks {
    const vga_font::Font* font[2] = {nullptr, nullptr};
    bool twoBanks = false;
    // The font of a cell; null when no font could be had.
    const vga_font::Font* For(const CellAttr& a) const;
};

// The fonts for `page`. A picture's fonts stay valid on the calling thread
// until it asks for another picture's.
Banks Of(const CAnsiPage& page);

} // namespace page_glyphs
