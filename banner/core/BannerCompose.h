// Composing text into a banner: every character becomes its glyph, and each
// glyph is pushed against the lines so far until the nearest ink of the two
// is `spacing` blanks apart (or overlaps, for spacing below 1).
#pragma once

#include <string>
#include <string_view>

#include "core/BannerFont.h"

namespace banner {

// Spacing is held to this range: each step may insert that many blanks into
// every row, so an unbounded value could ask for gigabytes.
constexpr int kMaxSpacing = 1000;

// The composed block as the window shows it: lines 0 to the font height
// joined with CR LF, line 0 always empty (so a non-empty result begins with
// CR LF). `text` is GBK; characters the font lacks are left out, but still
// count as positions, and the first position is never shifted.
std::string ComposeBanner(const CBannerFont& font, std::string_view text, int spacing);

} // namespace banner
