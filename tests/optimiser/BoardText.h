// Generated board-style pictures, shared by the optimiser's tests and its
// benchmark: each colour change written out in full, rows padded with
// blanks, a reset at every line end.
#pragma once

#include <cstddef>
#include <random>
#include <string>

namespace slimtest {

struct BoardTextShape {
    int columns = 70;    // visible columns per row before the padding
    int backgrounds = 3; // background codes used: 40 up to 40 + backgrounds - 1
    int blinkOneIn = 0;  // a blink code on one sequence in this many; 0 for none
};

// Rows are added until `rows` rows or, when `minBytes` is given, until the
// text holds at least that many bytes.
inline std::string BoardText(unsigned seed, int rows, const BoardTextShape& shape = {},
                             std::size_t minBytes = 0) {
    std::mt19937 rng(seed);
    const char* glyphs[] = {"\xa8\x80", "\xa8\x7b", "\xa8\x88", "\xd6\xd0", "\xce\xc4", "\xa1\xf1"};
    std::string t;
    if (minBytes) t.reserve(minBytes);
    for (int y = 0; minBytes ? t.size() < minBytes : y < rows; ++y) {
        int x = 0;
        while (x < shape.columns) {
            const int fg = 30 + static_cast<int>(rng() % 8);
            const int bg = 40 + static_cast<int>(rng() % shape.backgrounds);
            const bool bold = rng() % 2;
            const bool blink = shape.blinkOneIn > 0 && rng() % shape.blinkOneIn == 0;
            t += "\x1b[0;";
            if (bold) t += "1;";
            if (blink) t += "5;";
            t += std::to_string(fg) + ";" + std::to_string(bg) + "m";
            const int n = 1 + static_cast<int>(rng() % 6);
            for (int i = 0; i < n; ++i, x += 2)
                t += glyphs[rng() % 6];
            if (rng() % 3 == 0) {
                t += "\x1b[0;37;40m    ";
                x += 4;
            }
        }
        t += "\x1b[0;37;40m      \x1b[m\r\n";
    }
    return t;
}

} // namespace slimtest
