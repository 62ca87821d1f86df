// Reading a sequence's own parameters without a branch per code. Board
// pictures pick their colours at random, so the usual switch over the codes
// mispredicts on nearly every sequence; here each code is a table entry that
// masks and sets bits of a packed state.
#pragma once

#include "SgrState.h"

#include <string_view>

namespace slim {

// Which fields a sequence has set so far.
struct SgrSetFlags {
    bool fg = false, bg = false, blink = false, underline = false;
};

// Applies the codes of `own` to `s`, `set` and `zeroOrOne` the way the
// optimiser reads a sequence's own codes (a 0 resets everything before it).
// Handles only the plain form, numbers separated by single ";"; returns false
// and changes nothing for any other text, which the caller reads slowly.
// `limit` ends the readable bytes around `own` (null when unknown).
bool ApplyPlainOwnCodes(std::string_view own, const char* limit, SgrState& s, SgrSetFlags& set,
                        bool& zeroOrOne);

} // namespace slim
