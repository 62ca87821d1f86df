// ANSI to HTML: one page per text, a CSS class per colour combination, a script
// that makes blinking text alternate with its background every 800 ms.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace slim {

constexpr int kDefaultFontSize = 18;

// `text` is GBK with SGR sequences (single or double ESC); the page is GBK too
// and says charset=gb2312. `fontSize` is in pixels.
std::string ConvertToHtml(std::string_view text, int fontSize = kDefaultFontSize);

// The same page, given up (false, `page` empty) as soon as it grows past
// `maxBytes`, so that a hostile text cannot make it exhaust memory.
bool ConvertToHtml(std::string_view text, int fontSize, std::size_t maxBytes, std::string& page);

// Colour of palette index 0-7, dark or bright, as "#rrggbb".
const char* PaletteColour(int index, bool bright);

} // namespace slim
