// Conversion of a FIGlet font (.flf) into a banner font (.fnt).
//
// The printable ASCII characters become glyph sections; the font's comment
// lines, where its authors and licence stand, become the description. FIGlet
// glyphs end each row with an end mark and use a hard blank for blanks that
// must not be squeezed away; here the space glyph's cells become "#" marks
// (the banner format's way to give the space a width) and every other hard
// blank a plain blank.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flf {

struct Conversion {
    bool ok = false;
    std::string error;                 // why it failed, when it did
    std::string font;                  // the .fnt bytes (GBK, CR LF)
    std::vector<std::string> warnings; // glyphs left out, and why
};

// `name` is the font's name for the description (the .flf file name without
// its extension).
Conversion ConvertFlf(std::string_view flf, const std::string& name);

} // namespace flf
