#include "page/PageFont.h"

#include <atomic>

std::shared_ptr<const PageFont> MakePageFont(int height, const std::vector<std::uint8_t>& bytes) {
    static std::atomic<std::uint64_t> nextSerial{1};
    if (height < 1 || height > 32) return nullptr;
    const std::size_t glyph = std::size_t(height);
    if (bytes.size() != 256 * glyph && bytes.size() != 512 * glyph) return nullptr;
    auto font = std::make_shared<PageFont>();
    font->height = height;
    font->count = int(bytes.size() / glyph);
    font->rows = bytes;
    font->serial = nextSerial++;
    return font;
}
