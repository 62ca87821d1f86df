#include "render/VgaGlyphs.h"

#include <unordered_map>

namespace vga_glyphs {

const QImage& Glyph(const vga_font::Font& font, std::uint8_t b, QRgb colour, int width,
                    int height) {
    // A page uses few colours, one cell size and one font, so the cache stays
    // small; a zoom through many sizes starts it over. Each thread keeps its
    // own: `render` paints bands on several.
    thread_local std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, QImage>> fonts;
    thread_local std::size_t kept = 0;
    const std::uint64_t key = (std::uint64_t(colour) << 32) | (std::uint64_t(width & 0xFFF) << 20) |
                              (std::uint64_t(height & 0xFFF) << 8) | b;
    auto found = fonts.find(font.id);
    if (found != fonts.end()) {
        const auto it = found->second.find(key);
        if (it != found->second.end()) return it->second;
    }
    if (kept > 16384) {
        fonts.clear();
        kept = 0;
    }
    auto& cache = fonts[font.id];
    ++kept;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb lit = qPremultiply(colour | 0xFF000000u);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int gy = y * font.height / height;
        for (int x = 0; x < width; ++x)
            if (vga_font::Pixel(font, b, x * font.width / width, gy)) line[x] = lit;
    }
    return cache.emplace(key, std::move(image)).first->second;
}

} // namespace vga_glyphs
