// Fast CP936 (and Big5) -> Unicode lookup for painting: one table per code
// page built once, so a paint never calls the converter per character.
#pragma once

#include <cstdint>

namespace gbkdecode {

// The code point of a single byte (ASCII, and 0x80 the euro sign); control
// codes and bytes of no character answer 0, which paints as a blank.
char32_t Single(std::uint8_t b);
// The code point of a lead/trail pair; 0 when the pair is no character.
char32_t Pair(std::uint8_t lead, std::uint8_t trail);

// The same in `codePage` (936, 950; 437 answers its VGA glyph's character).
char32_t Single(int codePage, std::uint8_t b);
char32_t Pair(int codePage, std::uint8_t lead, std::uint8_t trail);

} // namespace gbkdecode
