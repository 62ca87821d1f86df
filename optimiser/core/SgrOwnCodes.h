// Reading a sequence's own parameters without a branch per code. Board
// pictures pick their colours at random, so the usual switch over the codes
// mispredicts on nearly every sequence; here each code is a table entry that
// masks and sets bits of a packed state.
#pragma once

#include "SgrState.h"
#include "ShortKey.h"

#include <cstdint>
#include <memory>

#include <string_view>

namespace slim {

// Which fields a sequence has set so far.
struct SgrSetFlags {
    bool fg = false, bg = false, blink = false, underline = false;
};

// The codes of one parameter text as one step on the packed state (bits 0-2
// foreground index, 3-5 background index, 6 intensity, 7 blink, 8 underline)
// and on the set flags (0 fg, 1 bg, 2 blink, 3 underline).
struct SgrCodeEffect {
    std::uint32_t keep = ~0u, put = 0, keepSet = ~0u, addSet = 0, zeroOrOne = 0;
    bool plain = false; // false: not the plain form, read it the slow way
};

// Effects of the parameter texts met so far. A board picture repeats a few
// dozen texts all through; a lookup beats reading them again. Direct-mapped:
// a clash only costs a fresh reading.
class SgrCodeCache {
  public:
    SgrCodeCache();
    const SgrCodeEffect& Get(std::string_view params, const char* limit);

  private:
    static constexpr unsigned kSlotBits = 10;
    struct Slot {
        ShortKey key;
        SgrCodeEffect effect;
        bool used = false;
    };
    std::unique_ptr<Slot[]> slots_;
    SgrCodeEffect spare_;
};

// Applies the codes of `own` to `s`, `set` and `zeroOrOne` the way the
// optimiser reads a sequence's own codes (a 0 resets everything before it).
// Handles only the plain form, numbers separated by single ";"; returns false
// and changes nothing for any other text, which the caller reads slowly.
// `limit` ends the readable bytes around `own` (null when unknown).
bool ApplyPlainOwnCodes(std::string_view own, const char* limit, SgrState& s, SgrSetFlags& set,
                        bool& zeroOrOne, SgrCodeCache* cache = nullptr);

} // namespace slim
