// Writes the inputs of bench/compare.sh to standard output, the same bytes on
// every run (fixed seeds):
//   make_bench_input bbs BYTES       board-style rows of 76 columns, at least BYTES
//   make_bench_input page COLS ROWS  ROWS rows of exactly COLS cells, colour runs
//                                    and ideographs, CR LF after every row
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "../../tests/optimiser/BoardText.h"
#include "PageRows.h"

namespace {

int Usage() {
    std::fputs("usage: make_bench_input bbs BYTES | page COLUMNS ROWS\n", stderr);
    return 2;
}

long Number(const char* text) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    return (*end == '\0' && v > 0) ? v : -1;
}

void Write(const std::string& s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "bbs") {
        const long bytes = Number(argv[2]);
        if (bytes < 0) return Usage();
        Write(slimtest::BoardText(42, 0, {76, 4, 9}, static_cast<std::size_t>(bytes)));
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "page") {
        const long columns = Number(argv[2]), rows = Number(argv[3]);
        if (columns < 0 || rows < 0) return Usage();
        std::mt19937 rng(42);
        std::string row;
        for (long y = 0; y < rows; ++y) {
            row.clear();
            benchpage::AppendPageRow(row, rng, static_cast<int>(columns));
            Write(row);
        }
        return 0;
    }
    return Usage();
}
