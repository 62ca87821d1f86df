// A picture's own glyphs (an XBIN font), drawn instead of the VGA font: eight
// pixels wide, one byte a pixel row (the leftmost pixel in the high bit),
// 256 glyphs, or 512 where a bright foreground picks the second 256.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct PageFont {
    int height = 16; // pixel rows a glyph, 1-32
    int count = 256; // 256 or 512
    std::vector<std::uint8_t> rows; // count * height bytes, glyph by glyph
    // Tells fonts apart for whoever keeps what it made from one (the glyph images).
    std::uint64_t serial = 0;

    // The glyph of `index` (0..count-1): its `height` rows.
    const std::uint8_t* Glyph(int index) const {
        return rows.data() + std::size_t(index) * std::size_t(height);
    }
};

// The font of a picture's bytes, or null when they are no whole font: a
// height outside 1..32, or a size that is not 256 or 512 glyphs of it.
std::shared_ptr<const PageFont> MakePageFont(int height, const std::vector<std::uint8_t>& bytes);
