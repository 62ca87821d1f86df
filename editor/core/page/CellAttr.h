// The attribute record of one cell, the 16-colour palette and the two colour rules.
#pragma once

#include <cstdint>

// Eight 32-bit fields in this order and width: the private clipboard format
// stores the record raw.
struct CellAttr {
    std::int32_t blink = 0;
    std::int32_t underline = 0;
    std::int32_t reverse = 0;
    std::int32_t bold = 0;
    std::int32_t background = 0;
    std::int32_t foreground = 7;
    std::int32_t font = 1;
    std::int32_t inverted = 0;

    // The default record; `bold` follows the DefaultHighlight option.
    static CellAttr Reset(int defaultHighlight) {
        CellAttr a;
        a.bold = defaultHighlight ? 1 : 0;
        return a;
    }

    // Index of the colour shown behind the text: a reversed cell shows its foreground there.
    int EffectiveBackground() const { return reverse ? foreground : background; }

    // Brings every field into its range; used wherever records arrive from outside.
    CellAttr Clamped() const;

    bool operator==(const CellAttr& o) const {
        return blink == o.blink && underline == o.underline && reverse == o.reverse &&
               bold == o.bold && background == o.background && foreground == o.foreground &&
               font == o.font && inverted == o.inverted;
    }
    bool operator!=(const CellAttr& o) const { return !(*this == o); }
};
static_assert(sizeof(CellAttr) == 32, "CellAttr crosses the clipboard raw");

// 0xRRGGBB of palette entries 0-7 (normal) and 8-15 (bright).
extern const std::uint32_t kPalette[16];
// The VGA text mode's palette, which the scene's CP437 art is drawn in.
extern const std::uint32_t kVgaPalette[16];
// The VGA's attribute bits name blue, green, red from the low bit up; ANSI's
// colour numbers run red, green, blue. The same swap goes both ways.
inline int VgaColourIndex(int colour) {
    return (colour & ~5) | ((colour & 1) << 2) | ((colour >> 2) & 1);
}

// Colour rules shared by the renderers and the writer; both answer 0xRRGGBB.
std::uint32_t TextColour(const CellAttr& a);
std::uint32_t BackgroundColour(const CellAttr& a);
// With iCE colours (scene art) blink does not blink: it makes the background bright.
std::uint32_t IceBackgroundColour(const CellAttr& a);
// The same rules as palette indexes (0-15), for a page drawn in another palette.
int TextColourIndex(const CellAttr& a);
int BackgroundColourIndex(const CellAttr& a, bool iceColours);
