// UTF-8 <-> UTF-16 for text that crosses the automation boundary, which
// carries UTF-8. Broken sequences become U+FFFD rather than vanishing.
#pragma once

#include <string>
#include <string_view>

namespace vbs {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
// ASCII-only folding, enough for names and keywords.
std::u16string AsciiLower(std::u16string_view s);
// Case of the letters GBK text holds: ASCII and full-width Latin, the
// accented Latin letters, Greek and Cyrillic. Other characters stay.
char16_t UpperChar(char16_t c);
char16_t LowerChar(char16_t c);
std::u16string FoldCase(std::u16string_view s); // every letter in lower case

} // namespace vbs
