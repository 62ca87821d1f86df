// The one parser for integers that come from outside text: command-line
// values and option values. The whole text must be the number.
#pragma once

#include <optional>
#include <string_view>

namespace number {

// Optional sign and decimal digits, nothing else (no blanks, no prefix, no
// trailing bytes); nothing for anything else or a value beyond long long.
std::optional<long long> ParseStrictInt(std::string_view text);

// The same, and the value must lie in lo..hi.
std::optional<long long> ParseStrictInt(std::string_view text, long long lo, long long hi);

} // namespace number
