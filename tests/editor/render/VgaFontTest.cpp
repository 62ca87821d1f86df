// The VGA font: PSF files of both versions put into CP437 order through
// their Unicode tables, the nine-pixel column, and the machine's console font.
#include <gtest/gtest.h>

#include <string>

#include "render/VgaFont.h"

namespace {

// A PSF 1 font of 256 8 x 2 glyphs: glyph g has rows g and 255 - g. With a
// table, glyph 5 is the full block and glyph 7 the letter A.
std::string Psf1(bool table) {
    std::string f = {'\x36', '\x04', char(table ? 0x02 : 0x00), '\x02'};
    for (int g = 0; g < 256; ++g) {
        f += char(g);
        f += char(255 - g);
    }
    if (table)
        for (int g = 0; g < 256; ++g) {
            const char32_t c = g == 5 ? U'\u2588' : g == 7 ? U'A' : char32_t(0xE000 + g);
            f += char(c & 0xFF);
            f += char(c >> 8);
            f += "\xFF\xFF";
        }
    return f;
}

void PutU32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xFF);
}

// A PSF 2 font of 3 glyphs, 10 x 1 pixels (two bytes a row), with a UTF-8
// table: glyph 1 is the light shade, glyph 2 "é" plus a combining sequence.
std::string Psf2() {
    std::string f;
    for (std::uint32_t v : {0x864AB572u, 0u, 32u, 1u, 3u, 2u, 1u, 10u})
        PutU32(f, v);
    f += std::string("\x00\x00", 2) + "\xFF\xC0" + "\x80\x40";
    f += "\xFF";                              // glyph 0: nothing
    f += "\xE2\x96\x91\xFF";                  // glyph 1: U+2591
    f += "\xC3\xA9\xFE" "e\xCC\x81" "\xFF";   // glyph 2: é, then the sequence e + acute
    return f;
}

} // namespace

TEST(VgaFont, Psf1GlyphsFollowTheUnicodeTable) {
    vga_font::Font font;
    std::string error;
    ASSERT_TRUE(vga_font::Parse(Psf1(true), &font, &error)) << error;
    EXPECT_EQ(font.height, 2);
    const auto row = [&](std::uint8_t b, int y) { return font.glyphs[std::size_t(b) * 2 + std::size_t(y)]; };
    EXPECT_EQ(row(0xDB, 0), 5) << "the full block takes glyph 5";
    EXPECT_EQ(row('A', 1), 255 - 7);
    EXPECT_EQ(row(0xB0, 0), 0xB0) << "a byte the table lacks keeps its own glyph";

    ASSERT_TRUE(vga_font::Parse(Psf1(false), &font, &error)) << error;
    EXPECT_EQ(row(0xDB, 0), 0xDB) << "without a table, file order is CP437 order";
}

TEST(VgaFont, Psf2WideGlyphsAndSequences) {
    vga_font::Font font;
    std::string error;
    ASSERT_TRUE(vga_font::Parse(Psf2(), &font, &error)) << error;
    EXPECT_EQ(font.width, 10);
    EXPECT_EQ(font.rowBytes, 2);
    for (int x = 0; x < 10; ++x)
        EXPECT_TRUE(vga_font::Pixel(font, 0xB0, x, 0)) << x; // ░ is glyph 1, all lit
    EXPECT_TRUE(vga_font::Pixel(font, 0x82, 0, 0));          // é is glyph 2: 10000000 01...
    EXPECT_FALSE(vga_font::Pixel(font, 0x82, 1, 0));
    EXPECT_TRUE(vga_font::Pixel(font, 0x82, 9, 0));
    EXPECT_FALSE(vga_font::Pixel(font, 'e', 0, 0)) << "a combining sequence names no byte";
}

TEST(VgaFont, BrokenFontsAreRefused) {
    vga_font::Font font;
    std::string error;
    const std::string cut = Psf1(false).substr(0, 300);
    struct Row {
        std::string bytes;
        const char* why;
    } rows[] = {
        {"", "not a PSF font"},
        {"hello world", "not a PSF font"},
        {cut, "cut short"},
        {std::string("\x36\x04\x00\x00", 4), "out of range"},
        {Psf2().substr(0, 36), "cut short"},
    };
    for (const Row& r : rows) {
        EXPECT_FALSE(vga_font::Parse(r.bytes, &font, &error)) << r.why;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
}

TEST(VgaFont, TheConsoleFontDrawsBlocksShadesAndTheNinthColumn) {
    const vga_font::Font* font = vga_font::Default();
    ASSERT_NE(font, nullptr) << "scripts/setup.sh installs console-data";
    EXPECT_EQ(font->width, 8);
    EXPECT_EQ(font->height, 16);
    const auto lit = [&](std::uint8_t b, bool nine) {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < (nine ? 9 : 8); ++x)
                n += vga_font::Pixel(*font, b, x, y, nine);
        return n;
    };
    EXPECT_EQ(lit(0xDB, false), 128) << "full block";
    EXPECT_EQ(lit(0xDB, true), 144) << "0xDB is in the line-drawing range: its ninth column is lit";
    EXPECT_EQ(lit(0xDC, false) + lit(0xDF, false), 128) << "the lower and upper halves fill a cell";
    for (int y = 0; y < 16; ++y)
        EXPECT_NE(vga_font::Pixel(*font, 0xDC, 0, y), vga_font::Pixel(*font, 0xDF, 0, y)) << y;
    EXPECT_EQ(lit(0xB0, false), 32) << "light shade, a quarter";
    EXPECT_EQ(lit(0xB2, false), 96) << "dark shade, three quarters";
    EXPECT_EQ(lit(' ', false), 0);
    EXPECT_EQ(lit(0x00, false), 0);
    EXPECT_EQ(lit('A', true), lit('A', false)) << "a letter's ninth column is blank";
    EXPECT_GE(lit(0xC4, true) - lit(0xC4, false), 1) << "the horizontal line runs on";
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(vga_font::Pixel(*font, 0xC4, 8, y, true), vga_font::Pixel(*font, 0xC4, 7, y, true));
}
