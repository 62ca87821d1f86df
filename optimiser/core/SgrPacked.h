// The optimiser's state and carry packed into words, for the pass's loop and
// the memo of rewrites: a whole step then reads and writes two integers.
#pragma once

#include "SgrRewrite.h"
#include "SgrState.h"

#include <cstdint>

namespace slim {

// Bits 0-2 foreground, 3-5 background, 6 intensity, 7 blink, 8 underline.
inline bool PackState(const SgrState& s, std::uint32_t& packed) {
    if (s.fg < 30 || s.fg > 37 || s.bg < 40 || s.bg > 47 || (s.intensity & ~1)) return false;
    packed = std::uint32_t(s.fg - 30) | std::uint32_t(s.bg - 40) << 3 |
             std::uint32_t(s.intensity) << 6 | std::uint32_t(s.blink) << 7 |
             std::uint32_t(s.underline) << 8;
    return true;
}

inline SgrState UnpackState(std::uint32_t p) {
    SgrState s;
    s.fg = 30 + int(p & 7);
    s.bg = 40 + int(p >> 3 & 7);
    s.intensity = int(p >> 6 & 1);
    s.blink = (p >> 7 & 1) != 0;
    s.underline = (p >> 8 & 1) != 0;
    return s;
}

inline bool PackedBackgroundIsBlack(std::uint32_t p) {
    return (p & (7u << 3)) == 0;
}

// Count in bits 0-2, then up to four numbers below 64, six bits each: what a
// rewrite hands on is an intensity, a foreground and a background at most.
constexpr int kPackedCarryNumbers = 4;

inline bool PackCarry(const SgrCarry& c, std::uint32_t& packed) {
    if (c.count < 0 || c.count > kPackedCarryNumbers) return false;
    std::uint32_t p = std::uint32_t(c.count), bad = 0;
    for (int k = 0; k < c.count; ++k) {
        bad |= std::uint32_t(c.numbers[k]) >> 6; // negative numbers too
        p |= (std::uint32_t(c.numbers[k]) & 63) << (3 + 6 * k);
    }
    packed = p;
    return bad == 0;
}

inline SgrCarry UnpackCarry(std::uint32_t p) {
    SgrCarry c;
    c.count = int(p & 7);
    for (int k = 0; k < kPackedCarryNumbers; ++k)
        c.numbers[k] = int(p >> (3 + 6 * k) & 63);
    return c;
}

} // namespace slim
