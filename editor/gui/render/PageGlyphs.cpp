#include "render/PageGlyphs.h"

#include <array>
#include <cstring>
#include <unordered_map>

#include "page/AnsiPage.h"
#include "page/CellAttr.h"
#include "page/PageFont.h"

namespace page_glyphs {

namespace {

// One bank of a picture's font in the renderer's form: eight pixels wide, so
// a glyph row is one byte, as the picture keeps it.
vga_font::Font BankOf(const PageFont& font, int bank) {
    vga_font::Font out;
    out.width = 8;
    out.height = font.height;
    out.rowBytes = 1;
    const std::size_t size = 256 * std::size_t(font.height);
    out.glyphs.resize(size);
    std::memcpy(out.glyphs.data(), font.Glyph(256 * bank), size);
    out.id = 2 * font.serial + std::uint64_t(bank);
    return out;
}

} // namespace

const vga_font::Font* Banks::For(const CellAttr& a) const {
    return font[twoBanks && a.bold ? 1 : 0];
}

Banks Of(const CAnsiPage& page) {
    Banks banks;
    const std::shared_ptr<const PageFont>& own = page.GlyphFont();
    if (!own) {
        banks.font[0] = banks.font[1] = vga_font::Default();
        return banks;
    }
    // Pictures are few; the fonts made for them are kept by serial. Each
    // thread keeps its own, so no lock is needed and nothing is freed under
    // another thread's feet.
    thread_local std::unordered_map<std::uint64_t, std::array<vga_font::Font, 2>> made;
    auto it = made.find(own->serial);
    if (it == made.end()) {
        if (made.size() >= 8) made.clear();
        std::array<vga_font::Font, 2> fonts{BankOf(*own, 0),
                                            BankOf(*own, own->count == 512 ? 1 : 0)};
        it = made.emplace(own->serial, std::move(fonts)).first;
    }
    banks.font[0] = &it->second[0];
    banks.font[1] = &it->second[1];
    banks.twoBanks = own->count == 512;
    return banks;
}

} // namespace page_glyphs
