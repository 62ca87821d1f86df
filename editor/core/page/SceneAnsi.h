// The scene's ANSI art, as a DOS console with ANSI.SYS shows it: one CP437
// byte a cell, lines that wrap at the page's width, and cursor movement
// (up, down, forward, back, position, save and restore), erasing and SGR
// colours. The board's own dialect has its reader in AnsiReader.h; this one
// is for documents of code page 437.
#pragma once

#include <string_view>

class CAnsiPage;

// The rows `text` reaches at `width` columns, at most `maxRows`: the lowest
// row a character is written to or the cursor is moved to, plus one (0 for
// no text).
int MeasureSceneAnsi(std::string_view text, int width, int maxRows);

// Writes `text` into `page` from its top left corner; what falls below the
// last row is dropped. Reading stops at the end-of-file byte 0x1A.
void ReadSceneAnsi(CAnsiPage& page, std::string_view text);
