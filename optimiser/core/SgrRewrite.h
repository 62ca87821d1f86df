// The rewrite of one SGR sequence, on fixed-size storage: the optimiser's
// passes call it for every sequence of the text, so it allocates nothing.
#pragma once

#include "SgrOwnCodes.h"
#include "SgrState.h"

#include <cstddef>
#include <string_view>

namespace slim {

// Numbers one sequence hands to the one after it. A sequence defers at most
// four (intensity, foreground, background, and the foreground step's own), and
// the next sequence takes them all, so they never pile up.
struct SgrCarry {
    int numbers[8];
    int count = 0;
    void Push(int v) {
        if (count < 8) numbers[count++] = v;
    }
};

// The longest replacement: ESC "[0;1;4;5;37;47m".
constexpr std::size_t kMaxSgrReplacement = 16;

// Rewrites the sequence with parameters `own`, given whether an SGR sequence
// follows across white space only (`following`) and whether the bytes in
// between paint no cell (`nothingPainted`: only CR and LF, or nothing).
// Writes the replacement to `out` (room for kMaxSgrReplacement bytes) and
// returns its length, possibly 0. `limit`, when known, ends the readable
// bytes around `own`, which lets the codes be read sixteen bytes at a time;
// `codes`, when given, remembers what parameter texts do.
std::size_t RewriteSequence(std::string_view own, bool following, bool nothingPainted, SgrState& s,
                            SgrCarry& carry, char* out, const char* limit = nullptr,
                            SgrCodeCache* codes = nullptr);

} // namespace slim
