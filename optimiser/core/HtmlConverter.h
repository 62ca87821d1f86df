// ANSI to HTML: one page per text, a CSS class per colour combination, a script
// that makes blinking text alternate with its background every 800 ms. These
// build the page whole; HtmlStream.h and HtmlParallel.h send the same page to
// a sink a piece at a time.
#pragma once

#include "ByteBuffer.h"
#include "SgrState.h"

#include <cstddef>

#include <string>
#include <string_view>

namespace slim {

constexpr int kDefaultFontSize = 18;

// `text` is GBK with SGR sequences (single or double ESC); the page is GBK too
// and says charset=gb2312. `fontSize` is in pixels.
std::string ConvertToHtml(std::string_view text, int fontSize = kDefaultFontSize,
                          TerminalStart start = TerminalStart::Board);

// The same page built in `out` (its old contents are dropped); the page is the
// returned view into it, valid while `out` lives unchanged.
std::string_view ConvertToHtmlInto(std::string_view text, int fontSize, TerminalStart start,
                                   ByteBuffer& out);

// The same, given up (false, `page` empty) as soon as the page grows past
// `maxBytes`, so that a hostile text cannot make it exhaust memory.
bool ConvertToHtmlInto(std::string_view text, int fontSize, TerminalStart start,
                       std::size_t maxBytes, ByteBuffer& out, std::string_view& page);
bool ConvertToHtml(std::string_view text, int fontSize, std::size_t maxBytes, std::string& page,
                   TerminalStart start = TerminalStart::Board);

// Colour of palette index 0-7, dark or bright, as "#rrggbb".
const char* PaletteColour(int index, bool bright);

} // namespace slim
