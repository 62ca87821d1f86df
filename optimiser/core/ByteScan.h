// Searches over text bytes, sixteen at a time where SSE2 is there (always on
// x86-64). Board pictures change colour every few characters, so these short
// searches run once or twice per escape sequence and their branches matter.
#pragma once

#include <cstddef>
#include <cstring>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace slim {

namespace scan {

inline bool IsLetter(unsigned char c) {
    return static_cast<unsigned char>((c | 0x20) - 'a') < 26;
}
inline bool IsCare(unsigned char c) {
    return c == '&' || c == '<' || c == '>' || c == 27;
}

#if defined(__SSE2__)
inline unsigned LetterMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i t = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    // t < 26 as unsigned bytes: max(t, 25) == 25.
    const __m128i m = _mm_cmpeq_epi8(_mm_max_epu8(t, _mm_set1_epi8(25)), _mm_set1_epi8(25));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}
inline unsigned CareMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i m = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('<'))),
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('>')), _mm_cmpeq_epi8(v, _mm_set1_epi8(27))));
    return static_cast<unsigned>(_mm_movemask_epi8(m));
}
inline unsigned ByteMask(const char* p, char c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}
inline unsigned BlankOrEscMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(v, _mm_set1_epi8(27)))));
}
// Space, tab, LF, VT, FF and CR.
inline unsigned WhiteSpaceMask(const char* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Tab to CR are 9-13: v - 9 <= 4 as unsigned bytes.
    const __m128i t = _mm_sub_epi8(v, _mm_set1_epi8(9));
    const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(4)), t);
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(controls, _mm_cmpeq_epi8(v, _mm_set1_epi8(' ')))));
}
#endif

// Where in 64 bytes the HTML converter's events are: the bytes it must
// not copy as they are ("&", "<", ">", ESC), the ESC bytes among them and
// the ASCII letters that end sequences. Bit k stands for byte k.
struct BlockMasks {
    std::uint64_t care, esc, letter;
};

inline BlockMasks ScanBlock(const char* p) {
    BlockMasks m{0, 0, 0};
#if defined(__SSE2__)
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i esc = _mm_cmpeq_epi8(v, _mm_set1_epi8(27));
        // "<" and ">" differ only in bit 1.
        const __m128i angle = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(2)), _mm_set1_epi8('>'));
        const __m128i care =
            _mm_or_si128(_mm_or_si128(esc, angle), _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
        const __m128i t = _mm_sub_epi8(_mm_or_si128(v, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
        const __m128i letter =
            _mm_cmpeq_epi8(_mm_max_epu8(t, _mm_set1_epi8(25)), _mm_set1_epi8(25));
        const int shift = 16 * k;
        m.care |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(care))) << shift;
        m.esc |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(esc))) << shift;
        m.letter |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(letter))) << shift;
    }
#else
    for (int k = 0; k < 64; ++k) {
        const unsigned char c = static_cast<unsigned char>(p[k]);
        m.care |= std::uint64_t(IsCare(c)) << k;
        m.esc |= std::uint64_t(c == 27) << k;
        m.letter |= std::uint64_t(IsLetter(c)) << k;
    }
#endif
    return m;
}

// The masks of the 64 bytes from `p`, of which only `available` may be read:
// a short last block is scanned from a padded copy, whose zeros are no
// event and no letter.
inline BlockMasks ScanBlockUpTo(const char* p, std::size_t available) {
    if (available >= 64) return ScanBlock(p);
    char tail[64] = {};
    std::memcpy(tail, p, available);
    return ScanBlock(tail);
}

} // namespace scan

// Index of the first ASCII letter in [from, n) of `t`, or n.
inline std::size_t FindLetter(const char* t, std::size_t from, std::size_t n) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (const unsigned m = scan::LetterMask(t + i)) return i + __builtin_ctz(m);
#endif
    while (i < n && !scan::IsLetter(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}

// The letter that ends the sequence whose ESC "[" is at `at`, in the block
// of 64 bytes from `b` whose letters are `letters`: from the mask when it
// lies in the block, searched for up to `n` when it lies past it; n when
// there is none.
inline std::size_t SequenceLetter(const char* t, std::size_t b, std::uint64_t letters,
                                  std::size_t at, std::size_t n) {
    const std::size_t params = at + 2 - b;
    const std::uint64_t after = params < 64 ? letters >> params : 0;
    return after ? at + 2 + static_cast<std::size_t>(__builtin_ctzll(after))
                 : FindLetter(t, b + 64 > at + 2 ? b + 64 : at + 2, n);
}

// Index of the first "&", "<", ">" or ESC in [from, n) of `t`, or n.
inline std::size_t FindCare(const char* t, std::size_t from, std::size_t n) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (const unsigned m = scan::CareMask(t + i)) return i + __builtin_ctz(m);
#endif
    while (i < n && !scan::IsCare(static_cast<unsigned char>(t[i])))
        ++i;
    return i;
}

// Index of the first ESC in [from, n) of `t`, or n. Escapes in board text are
// a dozen bytes apart, too close for a call to memchr to pay.
inline std::size_t FindEsc(const char* t, std::size_t from, std::size_t n) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (const unsigned m = scan::ByteMask(t + i, 27)) return i + __builtin_ctz(m);
#endif
    while (i < n && t[i] != 27)
        ++i;
    return i;
}

// Index of the first blank or ESC in [from, n) of `t`, or n.
inline std::size_t FindBlankOrEsc(const char* t, std::size_t from, std::size_t n) {
    std::size_t i = from;
#if defined(__SSE2__)
    for (; i + 16 <= n; i += 16)
        if (const unsigned m = scan::BlankOrEscMask(t + i)) return i + __builtin_ctz(m);
#endif
    while (i < n && t[i] != ' ' && t[i] != 27)
        ++i;
    return i;
}

// How many ESC bytes the text holds, and how many bytes its "&", "<" and ">"
// grow by as entities: enough to size an HTML page before writing it.
inline std::size_t CountEscapes(const char* t, std::size_t n, std::size_t& entityGrowth) {
    std::size_t esc = 0, grow = 0, i = 0;
#if defined(__SSE2__)
    // Matches are counted in byte lanes (a match subtracts -1), emptied into
    // the totals before any lane can pass 255.
    const __m128i zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i escLanes = zero, ampLanes = zero, angleLanes = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
            escLanes = _mm_sub_epi8(escLanes, _mm_cmpeq_epi8(v, _mm_set1_epi8(27)));
            ampLanes = _mm_sub_epi8(ampLanes, _mm_cmpeq_epi8(v, _mm_set1_epi8('&')));
            angleLanes = _mm_sub_epi8(angleLanes, _mm_cmpeq_epi8(v, _mm_set1_epi8('<')));
            angleLanes = _mm_sub_epi8(angleLanes, _mm_cmpeq_epi8(v, _mm_set1_epi8('>')));
        }
        auto total = [&](__m128i lanes) {
            const __m128i sums = _mm_sad_epu8(lanes, zero);
            return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                   static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
        };
        esc += total(escLanes);
        grow += 4 * total(ampLanes) + 3 * total(angleLanes);
    }
#endif
    for (; i < n; ++i) {
        esc += t[i] == 27;
        grow += t[i] == '&' ? 4 : (t[i] == '<' || t[i] == '>') ? 3 : 0;
    }
    entityGrowth = grow;
    return esc;
}

} // namespace slim
