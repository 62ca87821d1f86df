// What a document keeps from the scene's files beside its frames: the code
// page of its bytes, iCE colours, the SAUCE record it was opened with, and an
// XBIN picture's palette and font. A GBK board document has none of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/Sauce.h"
#include "page/PageFont.h"

struct SceneInfo {
    int codePage = 936;
    bool iceColours = false;
    int letterSpacing = 0; // 8 or 9 pixels, 0 for no preference

    // The record as read and the bytes it was read from (0x1A, COMNT block
    // and record), written back unchanged while nothing it holds was edited.
    std::optional<sauce::Record> sauce;
    std::string sauceTail;
    std::size_t sauceContentLength = 0; // the content the record followed
    bool sauceEdited = false;
    // Save ANSI text without a SAUCE record even when the document has one.
    bool saveWithoutSauce = false;

    std::optional<std::array<std::uint8_t, 48>> palette; // XBIN: 16 x RGB, 0-63 each
    int fontHeight = 16;
    std::vector<std::uint8_t> font; // XBIN: the picture's own glyphs

    // The 16 colours of the pages: the board's for GBK and Big5, the VGA's for
    // CP437, or the picture's own palette (kept in `colours`).
    std::array<std::uint32_t, 16> colours{};
    const std::uint32_t* PagePalette();
    // The pages' glyphs: the picture's font (made once from `font` and kept
    // while it stays the same), or null for the VGA font.
    std::shared_ptr<const PageFont> PageGlyphs() const;
    mutable std::shared_ptr<const PageFont> glyphs;

    bool IsBoardDefault() const {
        return codePage == 936 && !iceColours && letterSpacing == 0 && !sauce && !palette &&
               font.empty();
    }
};
