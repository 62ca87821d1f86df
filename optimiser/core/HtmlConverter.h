// ANSI to HTML: one page per text, a CSS class per colour combination, a script
// that makes blinking text alternate with its background every 800 ms.
#pragma once

#include <string>
#include <string_view>

namespace slim {

constexpr int kDefaultFontSize = 18;

// `text` is GBK with SGR sequences (single or double ESC); the page is GBK too
// and says charset=gb2312. `fontSize` is in pixels.
std::string ConvertToHtml(std::string_view text, int fontSize = kDefaultFontSize);

// Colour of palette index 0-7, dark or bright, as "#rrggbb".
const char* PaletteColour(int index, bool bright);

} // namespace slim
