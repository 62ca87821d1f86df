#include "SgrOwnCodes.h"

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace slim {
namespace {

// Packed state: bits 0-2 foreground index, 3-5 background index, 6 intensity,
// 7 blink, 8 underline. Set flags: 0 fg, 1 bg, 2 blink, 3 underline.
constexpr std::uint32_t kFg = 7, kBg = 7 << 3, kIntensity = 1 << 6, kBlink = 1 << 7,
                        kUnderline = 1 << 8;

struct CodeEffect {
    std::uint32_t keep = ~0u, put = 0;       // state = (state & keep) | put
    std::uint32_t keepSet = ~0u, addSet = 0; // flags likewise
    std::uint32_t zeroOrOne = 0;
};

// Codes 0-47; entry 48 changes nothing and stands for every other code.
struct CodeTable {
    CodeEffect e[49];
    constexpr CodeTable() : e() {
        e[0] = {0, 7, 0, 0, 1}; // dark white on black, every set flag cleared
        e[1] = {~kIntensity, kIntensity, ~0u, 0, 1};
        e[4] = {~kUnderline, kUnderline, ~0u, 8, 0};
        e[5] = {~kBlink, kBlink, ~0u, 4, 0};
        for (std::uint32_t c = 0; c < 8; ++c) {
            e[30 + c] = {~kFg, c, ~0u, 1, 0};
            e[40 + c] = {~kBg, c << 3, ~0u, 2, 0};
        }
    }
};
constexpr CodeTable kCodes;

std::uint32_t Pack(const SgrState& s) {
    return std::uint32_t(s.fg - 30) | std::uint32_t(s.bg - 40) << 3 |
           (s.intensity ? kIntensity : 0) | (s.blink ? kBlink : 0) | (s.underline ? kUnderline : 0);
}

// The packed state, flags and 0-or-1 mark while a sequence is read.
struct Reading {
    std::uint32_t state, flags, zo = 0;
    void Apply(std::uint32_t code) {
        const CodeEffect& e = kCodes.e[code < 48 ? code : 48];
        state = (state & e.keep) | e.put;
        flags = (flags & e.keepSet) | e.addSet;
        zo |= e.zeroOrOne;
    }
};

// The effect of several codes in a row, as one: masks and sets compose.
struct Composite {
    CodeEffect e;
    void Apply(std::uint32_t code) {
        const CodeEffect& c = kCodes.e[code < 48 ? code : 48];
        e.keep &= c.keep;
        e.put = (e.put & c.keep) | c.put;
        e.keepSet &= c.keepSet;
        e.addSet = (e.addSet & c.keepSet) | c.addSet;
        e.zeroOrOne |= c.zeroOrOne;
    }
};

// Byte by byte, without a branch per byte.
template <class R> bool ReadBytes(std::string_view own, R& r) {
    std::uint32_t value = 0, bad = 0, afterSeparator = 1;
    for (char ch : own) {
        const std::uint32_t c = static_cast<unsigned char>(ch);
        const std::uint32_t digit = c - '0';
        const std::uint32_t isSeparator = c == ';';
        bad |= (digit > 9) & !isSeparator;
        bad |= isSeparator & afterSeparator; // an empty parameter reads differently
        afterSeparator = isSeparator;
        // At a separator the number read is applied, elsewhere nothing (entry 48).
        r.Apply(isSeparator ? value : 48);
        const std::uint32_t next = value * 10 + digit;
        value = isSeparator ? 0 : (next < 100000 ? next : 100000); // large codes mean nothing
    }
    if (bad | afterSeparator) return false;
    r.Apply(value);
    return true;
}

#if defined(__SSE2__)
// Sixteen bytes at once: masks of separators and digits check the form, then
// each number of one or two digits is read where it stands, without a branch
// on its length. Longer numbers (rare) go the byte-by-byte way.
template <class R> bool ReadSixteen(const char* p, std::size_t n, R& r) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned inside = n == 16 ? 0xFFFFu : (1u << n) - 1;
    const unsigned sep =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(';')))) & inside;
    const __m128i d = _mm_sub_epi8(v, _mm_set1_epi8('0'));
    const unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(
                                _mm_max_epu8(d, _mm_set1_epi8(9)), _mm_set1_epi8(9)))) &
                            inside;
    if ((sep | digits) != inside || (sep & 1) || (sep >> (n - 1)) || (sep & (sep >> 1)))
        return false;
    if (digits & (digits >> 1) & (digits >> 2)) return ReadBytes(std::string_view(p, n), r);
    unsigned char b[17];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(b), d);
    b[16] = 0;
    unsigned ends = sep | (1u << n);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = static_cast<std::size_t>(__builtin_ctz(ends));
        const std::uint32_t one = b[start], two = one * 10 + b[start + 1];
        r.Apply(end - start == 1 ? one : two);
        if (end == n) return true;
        ends &= ends - 1;
        start = end + 1;
    }
}
#endif

} // namespace

namespace {

template <class R> bool ReadPlain(std::string_view params, const char* limit, R& r) {
#if defined(__SSE2__)
    if (params.size() <= 16 && limit && limit - params.data() >= 16)
        return ReadSixteen(params.data(), params.size(), r);
#endif
    return ReadBytes(params, r);
}

} // namespace

SgrCodeCache::SgrCodeCache() : slots_(new Slot[std::size_t(1) << kSlotBits]) {}

const SgrCodeEffect& SgrCodeCache::Get(std::string_view params, const char* limit) {
    auto read = [&](SgrCodeEffect& out) {
        Composite c;
        out.plain = !params.empty() && ReadPlain(params, limit, c);
        out.keep = c.e.keep;
        out.put = c.e.put;
        out.keepSet = c.e.keepSet;
        out.addSet = c.e.addSet;
        out.zeroOrOne = c.e.zeroOrOne;
    };
    ShortKey k;
    if (!MakeShortKey(params, limit, k)) {
        read(spare_);
        return spare_;
    }
    Slot& slot = slots_[k.Slot(kSlotBits)];
    if (!(slot.used && slot.key == k)) {
        slot.key = k;
        read(slot.effect);
        slot.used = true;
    }
    return slot.effect;
}

bool ApplyPlainOwnCodes(std::string_view own, const char* limit, SgrState& s, SgrSetFlags& set,
                        bool& zeroOrOne, SgrCodeCache* cache) {
    if (own.empty() || s.fg < 30 || s.fg > 37 || s.bg < 40 || s.bg > 47 || (s.intensity & ~1))
        return false;
    Reading r;
    r.state = Pack(s);
    r.flags =
        (set.fg ? 1u : 0) | (set.bg ? 2u : 0) | (set.blink ? 4u : 0) | (set.underline ? 8u : 0);
    if (cache) {
        const SgrCodeEffect& e = cache->Get(own, limit);
        if (!e.plain) return false;
        r.state = (r.state & e.keep) | e.put;
        r.flags = (r.flags & e.keepSet) | e.addSet;
        r.zo = e.zeroOrOne;
    } else if (!ReadPlain(own, limit, r)) {
        return false;
    }
    s.fg = 30 + int(r.state & 7);
    s.bg = 40 + int((r.state >> 3) & 7);
    s.intensity = (r.state & kIntensity) ? 1 : 0;
    s.blink = (r.state & kBlink) != 0;
    s.underline = (r.state & kUnderline) != 0;
    set.fg = r.flags & 1;
    set.bg = r.flags & 2;
    set.blink = r.flags & 4;
    set.underline = r.flags & 8;
    zeroOrOne = zeroOrOne || r.zo;
    return true;
}

} // namespace slim
