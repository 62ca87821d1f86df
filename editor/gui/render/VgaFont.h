// The VGA text-mode font the scene's CP437 art is drawn in: 256 glyphs of
// 8 x 16 pixels, read from a Linux console font (PSF 1 or 2, gzip-compressed
// or not) and put in CP437 order through the font's Unicode table. Drawn a
// pixel per pixel, so it stays exact at every integer zoom.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vga_font {

struct Font {
    int width = 8, height = 16;
    int rowBytes = 1;                 // bytes a glyph row takes
    std::vector<std::uint8_t> glyphs; // 256 glyphs in CP437 order, height * rowBytes each
    // Tells fonts apart where glyph images are kept: 0 for the VGA font, a
    // picture's own fonts their own numbers.
    std::uint64_t id = 0;
};

// Parses PSF bytes (after any gzip layer is removed). Fails on a bad magic,
// a glyph size out of 1..32 x 1..64, or data cut short.
bool Parse(std::string_view psf, Font* out, std::string* error);
// Reads a file; a ".gz" file (or one starting with the gzip magic) is inflated first.
bool Load(const std::string& path, Font* out, std::string* error);

// The font of the machine's console fonts, loaded once: console-data's
// default8x16 (the IBM VGA font). Null when no candidate could be read.
const Font* Default();

// Whether the pixel at (x, y) of the glyph for CP437 byte `b` is lit. With
// nine-pixel letter spacing, column 8 repeats column 7 for the line-drawing
// bytes 0xC0-0xDF, as the VGA hardware does, and is blank for the others.
bool Pixel(const Font& font, std::uint8_t b, int x, int y, bool nineColumns = false);

} // namespace vga_font
