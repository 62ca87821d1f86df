#include "render/VgaGlyphs.h"

#include <unordered_map>

namespace vga_glyphs {

const QImage& Glyph(const vga_font::Font& font, std::uint8_t b, QRgb colour, int width,
                    int height) {
    // A page uses few colours and one cell size, so the cache stays small;
    // a zoom through many sizes starts it over.
    static std::unordered_map<std::uint64_t, QImage> cache;
    const std::uint64_t key = (std::uint64_t(colour) << 32) | (std::uint64_t(width & 0xFFF) << 20) |
                              (std::uint64_t(height & 0xFFF) << 8) | b;
    const auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() > 16384) cache.clear();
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
