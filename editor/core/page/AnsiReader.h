// Reads ANSI escape text (GBK bytes with SGR and font escapes) into the cells of a page.
#pragma once

#include <limits>
#include <string_view>

#include "page/AttrTransfer.h"

class CAnsiPage;

struct AnsiCaret {
    int column = 0;
    int row = 0;
};

struct AnsiExtent {
    int columns = 1;
    int rows = 0;
};

// Paste modes; any mode with the text-only bit drops every escape, and a mode
// with both colour bits acts as the background one.
enum AnsiPasteMode : int {
    kPasteAll = 0,
    kPasteIgnoreBackground = 1,
    kPasteIgnoreForeground = 2,
    kPasteTextOnly = 4,
};

// Writes `text` into `page` from (column, row); text beyond the page is dropped.
// Returns where the caret goes after a paste.
AnsiCaret ReadAnsi(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                   int pasteMode, int defaultHighlight);

// ReadAnsi from a given state of the attribute instead of the cell's own,
// which is left in `state` at the end. With `fixups`, `state` may be a
// transfer not yet known (a reader starting in the middle of a text); the
// cells written before it became known are noted there.
AnsiCaret ReadAnsiFrom(CAnsiPage& page, int column, int row, std::string_view text, bool recordUndo,
                       int pasteMode, int defaultHighlight, AttrTransfer& state,
                       AttrFixups* fixups);

// The size a text needs: its number of lines and its longest line in visible
// bytes. Only the first `maxRows` lines count; the text after them is not read.
AnsiExtent MeasureAnsi(std::string_view text, int maxRows = std::numeric_limits<int>::max());
