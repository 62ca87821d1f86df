// Reads the input as a banner font and composes a short text with it,
// checking what the window and the command line rely on: the height stays in
// its bound, a glyph's rows fit the key-list size, the block has exactly one
// line per font row after the empty line 0, and no placeholder survives.
#include "core/BannerCompose.h"
#include "core/BannerFont.h"
#include "gbk/Gbk.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Byte 0: the spacing; byte 1: the text's length; then the text, then the font.
    const int spacing = static_cast<std::int8_t>(data[0]);
    const std::size_t textLength = std::min<std::size_t>(data[1] % 32, size - 2);
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string_view text = all.substr(2, textLength);
    const std::string_view file = all.substr(2 + textLength);

    banner::CBannerFont font;
    Check(font.Parse(file));
    const int height = font.FontHeight();
    Check(height >= 0 && height <= banner::kMaxFontHeight);
    Check(font.Description().size() <= 2 * file.size());
    font.MinSpace();

    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk::CharLength(p + i, text.size() - i);
        std::size_t bytes = 0;
        for (const std::string& row : font.Glyph(text.substr(i, n)))
            bytes += row.size() + 3;
        Check(bytes <= banner::kGlyphListBytes);
        i += n;
    }

    const std::string composed = banner::ComposeBanner(font, text, spacing);
    if (height == 0) {
        Check(composed.empty());
        return 0;
    }
    std::size_t breaks = 0;
    for (std::size_t at = composed.find("\r\n"); at != std::string::npos;
         at = composed.find("\r\n", at + 2))
        ++breaks;
    Check(breaks == static_cast<std::size_t>(height));
    Check(composed.compare(0, 2, "\r\n") == 0);
    const auto* out = reinterpret_cast<const std::uint8_t*>(composed.data());
    for (std::size_t i = 0; i < composed.size();) {
        const std::size_t n = gbk::CharLength(out + i, composed.size() - i);
        Check(n == 2 || out[i] != 8);
        i += n;
    }
    return 0;
}
