// The scene's two binary picture formats, one byte of CP437 text and one
// attribute byte a cell: BIN (the bare pairs, 160 columns unless SAUCE says
// otherwise) and XBIN (a header, an optional palette and font, and rows that
// may be run-length compressed). The attribute byte holds the foreground in
// bits 0-3, the background in bits 4-6 and blink (or, with iCE colours, the
// background's bright bit) in bit 7.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/OpenProblem.h"

namespace binary_text {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> chars, attrs; // width * height each, row by row
    bool iceColours = false;
    // 16 colours of three 6-bit components (0-63), as the VGA DAC takes them.
    std::optional<std::array<std::uint8_t, 48>> palette;
    int fontHeight = 16;             // 1-32 pixel rows a glyph
    std::vector<std::uint8_t> font;  // 256 (or 512) glyphs of fontHeight bytes, empty for none
};

// Bounds a reader keeps to, so that a header cannot ask for more than a page holds.
struct Limits {
    int maxWidth = 512, maxHeight = 65535;
};

// BIN content (without its SAUCE record) at `width` columns. The last row may
// be short; its missing cells are blanks. Odd trailing bytes are ignored.
// Fails (false, `error` says why) on a width of 0 or over the limit, or more
// rows than the limit. `problem` (when given) holds the same as data.
bool ReadBin(std::string_view content, int width, const Limits& limits, Picture* out,
             std::string* error, OpenProblem* problem = nullptr);
std::string WriteBin(const Picture& picture);

// An XBIN file (its SAUCE record may follow the picture and is ignored here).
// Fails on a wrong id, a header over the limits, a palette or font cut short,
// or compressed rows that run past the picture; picture data cut short leaves
// blanks.
bool ReadXBin(std::string_view file, const Limits& limits, Picture* out, std::string* error,
              OpenProblem* problem = nullptr);
// Written compressed unless `compress` is false; the palette, font and iCE
// flag go into the header when the picture has them.
std::string WriteXBin(const Picture& picture, bool compress = true);

} // namespace binary_text
