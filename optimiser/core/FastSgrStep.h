// The common step of a pass in one go: an SGR sequence whose parameters, letter
// and the bytes after it lie in a few 16-byte loads, whose rewrite the memo
// already knows. The parameters are read once, for the letter and the key
// alike, and nothing is searched twice. Anything else is left to the general
// step, which then starts from the same place: this one changes nothing
// until it knows it can finish.
//
// Board text is nearly all common steps, so they run in a loop of their own
// (RunCommonSteps), which keeps the cursor, the output's end and the memo's
// tables in registers.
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

// The key of the parameters ESC[m stands for, "0;37;40".
constexpr ShortKey kFullResetKey = [] {
    constexpr char kText[] = "0;37;40";
    ShortKey k;
    for (int i = 0; i < 7; ++i)
        k.lo |= std::uint64_t(static_cast<unsigned char>(kText[i])) << (8 * i);
    k.length = 7;
    return k;
}();

// Common steps from the ESC "[" at `esc` on, for as long as they come; false
// when there was none. It stops where the general step must go on: before a step
// that is not common, one whose ESC the step before did not see, one the
// output has no room for, or one before which Guard would act. Out of line,
// so that its registers are its own; each step's values are worked out in
// the order they are needed, so few live across the memo's lookup.
__attribute__((noinline)) inline bool RunCommonSteps(std::string_view w, std::size_t esc,
                                                     const SgrRewriteMemo& memo, PassCursor& cursor,
                                                     PassOutput& out) {
#if defined(__SSE2__)
    const SgrRewriteMemo::Lookup lookup = memo.Lookups();
    const PassOutput::LocalRun run = out.StartLocalRun();
    const std::uintptr_t quietFrom = static_cast<std::uintptr_t>(run.quietFrom);
    const std::uintptr_t quietWidth = static_cast<std::uintptr_t>(run.quietTo) - quietFrom;
    // Which bytes of the parameters' load a key keeps: sixteen 0xFF, then
    // sixteen zeros, read from 16 - length on.
    static constexpr unsigned char kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Positions as pointers: fewer registers than a base and indices.
    const char* const t = w.data();
    const std::size_t n = w.size();
    // The last ESC a step may start from: every load below stays in the text.
    if (n < 64 || esc > n - 64) return false;
    const char* const last = t + (n - 64);
    char* at = run.at;
    const char* const start = t + cursor.p;
    const char* p = start;
    const char* e0 = t + esc;
    std::size_t seen = cursor.seen;
    std::uint32_t state = cursor.state, carry = cursor.carry;
    // The parameters' bytes and where letters lie in them; after the first
    // step, the step before read them already, as the bytes after its
    // following ESC "[".
    __m128i params = _mm_loadu_si128(reinterpret_cast<const __m128i*>(e0 + 2));
    unsigned letters = scan::LetterMask(e0 + 2);
    for (;;) {
        // Quiet output, and room.
        const std::uintptr_t lag =
            reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(at);
        if (lag - quietFrom >= quietWidth) break;
        const std::size_t before = static_cast<std::size_t>(e0 - p);
        if (static_cast<std::size_t>(run.end - at) < before + kMaxSgrReplacement + 48) break;
        if (!letters) break;
        const unsigned length = static_cast<unsigned>(__builtin_ctz(letters));
        // Another ESC among the parameters makes a broken sequence, one that
        // may end in a reset the general step spells out.
        const unsigned paramEscapes =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(params, _mm_set1_epi8(kEsc))));
        if (e0[2 + length] != 'm' || (paramEscapes & ((1u << length) - 1))) break;
        ShortKey k = kFullResetKey; // ESC[m reads as the full reset
        if (length != 0) {
            const __m128i v = _mm_and_si128(
                params, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - length)));
            k.lo = static_cast<std::uint64_t>(_mm_cvtsi128_si64(v));
            k.hi = static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(v, v)));
            k.length = length;
        }

        // The window after the sequence, as ReadSequenceEnd reads it.
        const char* a = e0 + 3 + length;
        const WindowAfter m = ReadWindowAfter(a);
        if (m.allWhite() || m.q >= 16 || m.r >= 16) break;
        const unsigned e = m.e;
        // Whether an SGR sequence follows right after the white space,
        // without a branch on the text: which way it goes changes from one
        // sequence to the next. The loads reach 35 bytes past a at most,
        // inside the 64 checked for.
        const bool escBracket = (e == m.run) & (a[e + 1] == '[');
        const __m128i nextParams = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + e + 2));
        const unsigned nextLetters = scan::LetterMask(a + e + 2);
        if (escBracket & (nextLetters == 0)) break;
        const bool following =
            escBracket & (a[e + 2 + __builtin_ctz(nextLetters | 0x10000u)] == 'm');
        // Without a following sequence nothing painted plays no part.
        const bool nothingPainted = (m.breaks | ~((1u << m.run) - 1)) == 0xFFFFFFFFu || !following;
        // Where the output and the reading go on, on black, when the blank
        // run goes (a break follows it) and when it stays.
        const std::size_t keep = m.q;
        const std::size_t resume = (m.breaks >> m.r & 1) ? m.r : m.q;
        const std::uint64_t known = lookup.Known(k, following, nothingPainted, state, carry);
        if (!known) break;

        // The bytes before the sequence, in 16-byte moves: the output stays
        // at least 64 bytes behind the reading, so no move overwrites bytes
        // a later one reads.
        std::memcpy(at, p, 16);
        for (std::size_t i = 16; i < before; i += 16)
            std::memcpy(at + i, p + i, 16);
        at += before;
        std::memcpy(at, lookup.ReplacementOf(known), kMaxSgrReplacement);
        const SgrStep step{known};
        at += step.Length();
        state = step.State();
        carry = step.Carry();
        // On black the blank run is trimmed; both ways without a branch, in
        // masks (the compiler makes a conditional of it a jump, which the
        // state defeats half the time).
        const std::size_t black = std::size_t(0) - std::size_t(PackedBackgroundIsBlack(state));
        std::memcpy(at, a, 16);
        at += keep & black;
        p = a + (resume & black);
        // The next step's ESC, as the window saw it.
        if (e >= 16) {
            seen = std::string_view::npos;
            break;
        }
        e0 = a + e;
        seen = static_cast<std::size_t>(e0 - t);
        if (e0[1] != '[' || e0 > last) break;
        params = nextParams;
        letters = nextLetters;
    }
    out.MoveTo(at);
    cursor = PassCursor{static_cast<std::size_t>(p - t), seen, state, carry};
    // Every step moves the reading on.
    return p != start;
#else
    (void)w;
    (void)esc;
    (void)memo;
    (void)cursor;
    (void)out;
    return false;
#endif
}

} // namespace slim
