// Banner font files written out for tests: a header, a description and one
// section per glyph, rows given without their delimiters.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/BannerFont.h"

struct GlyphRows {
    std::string character; // GBK
    std::vector<std::string> rows;
};

inline std::string FontText(const std::string& fontHeight, const std::vector<GlyphRows>& glyphs) {
    std::string text = "; test font\r\nA font for tests.\r\n[##]\r\n[setting]\r\n";
    if (!fontHeight.empty()) text += "fontheight=" + fontHeight + "\r\n";
    for (const GlyphRows& g : glyphs) {
        text += "[" + banner::GlyphSectionName(g.character) + "]\r\n";
        for (const std::string& row : g.rows)
            text += "|" + row + "|\r\n";
    }
    return text;
}

inline banner::CBannerFont MakeFont(const std::string& fontHeight,
                                    const std::vector<GlyphRows>& glyphs) {
    banner::CBannerFont font;
    font.Parse(FontText(fontHeight, glyphs));
    return font;
}
