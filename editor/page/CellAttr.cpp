#include "page/CellAttr.h"

const std::uint32_t kPalette[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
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

std::uint32_t TextColour(const CellAttr& a) {
    if (a.inverted) return Colour(a.EffectiveBackground()) == 7 ? kPalette[7] : kPalette[0];
    if (a.reverse) return kPalette[Colour(a.background)];
    return kPalette[Colour(a.foreground) + 8 * Flag(a.bold)];
}

std::uint32_t BackgroundColour(const CellAttr& a) {
    if (a.inverted) return Colour(a.EffectiveBackground()) == 7 ? kPalette[0] : kPalette[7];
    return kPalette[Colour(a.EffectiveBackground())];
}
