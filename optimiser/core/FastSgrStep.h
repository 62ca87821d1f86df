// The common step of a pass in one go: an SGR sequence whose parameters, letter
// and the bytes after it lie in a few 16-byte loads, whose rewrite the memo
// already knows. The parameters are read once, for the letter and the key
// alike, and nothing is searched twice. Anything else is left to the general
// step, which then starts from the same place: this one changes nothing
// until it knows it can finish.
#pragma once

#include "ByteScan.h"
#include "PassOutput.h"
#include "SequenceScan.h"
#include "SgrPacked.h"
#include "SgrParams.h"
#include "SgrRewriteMemo.h"
#include "ShortKey.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace slim {

// Where a pass stands between two steps.
struct PassCursor {
    std::size_t p = 0;                         // the bytes before p are done
    std::size_t seen = std::string_view::npos; // an ESC at or after p a window saw
    std::uint32_t state = 0, carry = 0;        // packed as SgrPacked.h packs them
};

// The key of the parameters ESC[m stands for.
inline const ShortKey& FullResetKey() {
    static const ShortKey key = [] {
        static const char kText[32] = "0;37;40";
        ShortKey k;
        MakeShortKey(std::string_view(kText, 7), kText + sizeof kText, k);
        return k;
    }();
    return key;
}

// The step for the ESC "[" at `esc`; false when it is not the common kind.
// Inlined, so that the cursor stays in registers.
__attribute__((always_inline)) inline bool FastSgrStep(std::string_view w, std::size_t esc,
                                                       const SgrRewriteMemo& memo, PassCursor& c,
                                                       PassOutput& out) {
#if defined(__SSE2__)
    // Far enough from the end for every load below.
    if (w.size() - esc < 64) return false;
    const char* t = w.data();
    const char* params = t + esc + 2;
    const unsigned letters = scan::LetterMask(params);
    if (!letters) return false;
    const unsigned length = static_cast<unsigned>(__builtin_ctz(letters));
    // Another ESC among the parameters makes a broken sequence, one that may
    // end in a reset the general step spells out.
    if (params[length] != 'm' || (scan::ByteMask(params, kEsc) & ((1u << length) - 1)))
        return false;
    ShortKey k;
    if (length == 0) {
        k = FullResetKey(); // ESC[m reads as the full reset
    } else {
        static constexpr unsigned char kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                    0xFF, 0xFF, 0xFF, 0xFF}; // then sixteen zeros
        const __m128i keep = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - length));
        const __m128i v =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(params)), keep);
        k.lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
        k.hi = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
        k.length = length;
    }

    // The window after the sequence, as ReadSequenceEnd reads it.
    const std::size_t g = esc + 3 + length;
    const char* a = t + g;
    const WindowAfter m = ReadWindowAfter(a);
    if (m.allWhite() || m.q >= 16 || m.r >= 16) return false;
    const unsigned breaks = m.breaks, run = m.run, e = m.e, q = m.q, r = m.r;
    // Whether an SGR sequence follows right after the white space, without a
    // branch on the text: which way it goes changes from one sequence to the
    // next. The loads reach 35 bytes past g at most, inside the 64 checked above.
    const bool escBracket = (e == run) & (a[e + 1] == '[');
    const unsigned next = scan::LetterMask(a + e + 2);
    if (escBracket & (next == 0)) return false;
    const bool following = escBracket & (a[e + 2 + __builtin_ctz(next | 0x10000u)] == 'm');
    // Without a following sequence nothing painted plays no part.
    const bool nothingPainted = (breaks | ~((1u << run) - 1)) == 0xFFFFFFFFu || !following;
    const std::uint64_t known = memo.Known(k, following, nothingPainted, c.state, c.carry);
    if (!known) return false;

    // The loads above keep 16 bytes readable from anywhere before esc + 48.
    // The writes go through a local cursor: one kept in the output would be
    // reloaded after every store, as a char store may alias it.
    char* at = out.Room(esc - c.p + kMaxSgrReplacement + 48);
    const std::size_t before = esc - c.p;
    if (before <= 16)
        std::memcpy(at, t + c.p, 16);
    else
        std::memmove(at, t + c.p, before);
    at += before;
    std::memcpy(at, memo.ReplacementOf(known), kMaxSgrReplacement);
    const SgrStep step{known};
    at += step.Length();
    c.state = step.State();
    c.carry = step.Carry();
    // On black the blank run goes when a break follows it; both ways without a
    // branch, in masks (the compiler makes a conditional of it a jump, which
    // the state defeats half the time).
    const std::size_t black = std::size_t(0) - std::size_t(PackedBackgroundIsBlack(c.state));
    const std::size_t broken = std::size_t(0) - std::size_t(breaks >> r & 1);
    std::memcpy(at, a, 16);
    out.MoveTo(at + (q & black));
    c.p = g + ((q + ((r - q) & broken)) & black);
    c.seen = e < 16 ? g + e : std::string_view::npos;
    return true;
#else
    (void)w;
    (void)esc;
    (void)memo;
    (void)c;
    (void)out;
    return false;
#endif
}

} // namespace slim
