#include "page/CellAttr.h"

const std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

const std::uint32_t kVgaPalette[16] = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

namespace {
std::int32_t Flag(std::int32_t v) {
    return v ? 1 : 0;
}
std::int32_t Range(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
// Colour indexes beyond 0..7 only come from damaged data; keep lookups in bounds.
int Colour(std::int32_t v) {
    return static_cast<int>(Range(v, 0, 7));
}
} // namespace

CellAttr CellAttr::Clamped() const {
    CellAttr a;
    a.blink = Flag(blink);
    a.underline = Flag(underline);
    a.reverse = Flag(reverse);
    a.bold = Flag(bold);
    a.background = Range(background, 0, 7);
    a.foreground = Range(foreground, 0, 7);
    a.font = Range(font, 0, 4);
    a.inverted = Flag(inverted);
    return a;
}

int TextColourIndex(const CellAttr& a) {
    if (a.inverted) return Colour(a.EffectiveBackground()) == 7 ? 7 : 0;
    if (a.reverse) return Colour(a.background);
    return Colour(a.foreground) + 8 * Flag(a.bold);
}

int BackgroundColourIndex(const CellAttr& a, bool iceColours) {
    if (a.inverted) return Colour(a.EffectiveBackground()) == 7 ? 0 : 7;
    return Colour(a.EffectiveBackground()) + (iceColours && a.blink ? 8 : 0);
}

std::uint32_t TextColour(const CellAttr& a) {
    return kPalette[TextColourIndex(a)];
}

std::uint32_t BackgroundColour(const CellAttr& a) {
    return kPalette[BackgroundColourIndex(a, false)];
}

std::uint32_t IceBackgroundColour(const CellAttr& a) {
    return kPalette[BackgroundColourIndex(a, true)];
}
