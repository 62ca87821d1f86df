// The rows of the bench page: exactly COLUMNS cells each, colour runs and
// ideographs, CR LF after every row. make_bench_input writes them; the
// in-process benchmarks read the same bytes.
#pragma once

#include <random>
#include <string>

namespace benchpage {

// One row of exactly `columns` cells: runs of letters and double-byte
// characters, each run behind one colour code, as drawn pictures have them.
inline void AppendPageRow(std::string& out, std::mt19937& rng, int columns) {
    static const char* const kWide[] = {"\xa8\x80", "\xa8\x7b", "\xd6\xd0", "\xce\xc4", "\xa1\xf1"};
    int x = 0;
    while (x < columns) {
        out += "\x1b[";
        if (rng() % 2) out += "1;";
        out += std::to_string(30 + rng() % 8) + ";" + std::to_string(40 + rng() % 8) + "m";
        const int run = 10 + static_cast<int>(rng() % 30);
        for (int i = 0; i < run && x < columns;) {
            if (rng() % 3 == 0 && x + 2 <= columns) {
                out += kWide[rng() % 5];
                x += 2;
                i += 2;
            } else {
                out += static_cast<char>('a' + rng() % 26);
                ++x;
                ++i;
            }
        }
    }
    out += "\x1b[m\r\n";
}

// ROWS rows from the fixed seed, as `make_bench_input page COLUMNS ROWS` prints them.
inline std::string PageText(int columns, long rows) {
    std::mt19937 rng(42);
    std::string text;
    for (long y = 0; y < rows; ++y)
        AppendPageRow(text, rng, columns);
    return text;
}

} // namespace benchpage
