// What opening bytes as ANSI text must know before they are parsed, found in
// one search: where the first zero byte lies (the text ends there, and the
// UTF-16 rule asks whether there is one), and where the last line that a
// page of `maxRows` rows keeps ends.
#pragma once

#include <cstddef>
#include <string_view>

struct TextBounds {
    std::size_t firstZero = std::string_view::npos; // npos: no zero byte
    // The line end that closes line `maxRows`, when it comes before the first
    // zero byte; npos when the text up to that byte holds no more lines.
    std::size_t rowsEnd = std::string_view::npos;
};

// Every byte is searched for zero once; line ends only up to line `maxRows`.
TextBounds FindTextBounds(std::string_view bytes, int maxRows);

// The lines of a text, as a page would take them: its line ends, and a last
// line without one. Only line ends are looked for: nothing is measured.
std::size_t CountLines(std::string_view text);
