// A banner font file: a GBK text whose head is a description for people and
// whose body is an INI file with the font height and one section per glyph.
//
//   ; first line, never shown
//   description lines ...
//   [##]
//   [setting]
//   fontheight=3
//   [~A]          <- "~" + the character for codes up to 96, "~~" above
//   | /\ |        <- one row a line, a delimiter at each end
//
// Reading is bounded: the file by the profile limit, each glyph's rows by the
// 2500-byte key list the format was made for, the height by what such a list
// can hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "profile/Profile.h"

namespace banner {

// A glyph's row lines, each with a terminating zero byte, fit in this many
// bytes; a row that does not fit whole ends the list.
constexpr std::size_t kGlyphListBytes = 2500;
// The most rows a glyph can have: lines of two delimiters and a zero byte.
constexpr int kMaxFontHeight = int(kGlyphListBytes / 3);

class CBannerFont {
  public:
    // False, leaving an empty font, when the file is missing, unreadable or
    // larger than the profile limit.
    bool Load(const std::string& path, std::string* reason = nullptr);
    // False, leaving an empty font, above the profile limit.
    bool Parse(std::string_view bytes);

    // Rows of every glyph: section "setting", key "fontheight", a whole
    // decimal number. 0 when missing, not a whole number, negative, or above
    // kMaxFontHeight.
    int FontHeight() const { return height_; }
    // Section "setting", key "minspace", as written; "-3" when missing.
    std::string MinSpace() const;
    // The description: every line after the first up to the line "[##]" (or
    // the end), joined with CR LF, with no line end after the last.
    const std::string& Description() const { return description_; }

    // The rows of the glyph for one GBK character (one or two bytes), each
    // without its two delimiters. Empty when the font lacks the character;
    // control characters never have a glyph.
    std::vector<std::string> Glyph(std::string_view character) const;

  private:
    profile::CProfile profile_;
    std::string description_;
    int height_ = 0;
};

// The section holding a character's glyph: "~" and the character when its
// code, as a signed 16-bit number, is 96 or less (so every double-byte
// character), "~~" and the character above. Letters thus differ by case
// although section names compare without it: ~A and ~~a.
std::string GlyphSectionName(std::string_view character);

} // namespace banner
