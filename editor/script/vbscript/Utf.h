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

} // namespace vbs
