// One iconv conversion, shared by the code pages. On an invalid or
// incomplete input sequence the offending unit (`unit` bytes; a whole UTF-8
// character when `utf8Input`) is replaced by `replacement`, already in the
// target encoding, counted in `replaced`, and conversion continues after it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace iconv_text {

std::string Convert(const char* to, const char* from, const char* in, std::size_t inLen,
                    std::size_t unit, std::string_view replacement, bool utf8Input = false,
                    std::size_t* replaced = nullptr);

} // namespace iconv_text
