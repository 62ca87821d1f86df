// A character of the character box or the recently used characters in the
// document's code page: the bytes that type it, or none when the code page
// lacks it (such a character is shown disabled and never typed as "?"). The
// code page's own table lists every glyph it has, for pages whose glyphs no
// character-set file can spell (CP437's control pictures among them).
#pragma once

#include <string>
#include <vector>

namespace charset {

// GBK as it always was; CP437 its one byte (the control pictures ☺☻♥…
// their control bytes, as the VGA font draws them, except those an ANSI text
// takes as controls: bell, backspace, tab, line feed, carriage return, end of
// file and escape); Big5 one or two bytes.
// Empty when `codePage` has no such character, or for a character outside
// the Basic Multilingual Plane.
std::string CharacterBytes(int codePage, char16_t ch);

// The rows of the code page's own table: for CP437 its 256 glyphs in
// sixteen rows of sixteen, byte 16 x row + column in each (the blanks 0x00,
// 0x20 and 0xFF as spaces, which cannot be chosen); no rows for a code
// page that has no table of its own.
std::vector<std::u16string> CodePageTable(int codePage);

} // namespace charset
