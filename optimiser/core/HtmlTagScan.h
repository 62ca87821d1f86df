// The colour tags a text's page will hold, found without writing the page:
// the SGR sequences walked as HtmlWriter::Body walks them. The head needs the
// classes before the body is written, and parts of a text converted apart
// need the pen each part starts with.
#pragma once

#include "ByteScan.h"
#include "HtmlPen.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace slim {
namespace html {

// The classes in the order of their first use.
struct ClassList {
    static constexpr int kMax = 128;
    bool defined[kMax] = {};
    int order[kMax];
    int count = 0;

    void Add(int key) {
        if (defined[key]) return;
        defined[key] = true;
        order[count++] = key;
    }
};

// Calls f(sgr, letter) for each SGR sequence of t[from, to): its parameters
// and the index of its "m". `to` ends a sequence (the whole text's end, or a
// point just after a letter, where no sequence can be open). The escapes
// and the letters ending them come from one scan of each 64 bytes.
template <class F>
__attribute__((always_inline)) inline void ForEachSgr(const char* t, std::size_t from,
                                                      std::size_t to, F&& f) {
    for (std::size_t b = from; b < to;) {
        const scan::BlockMasks m = scan::ScanBlockUpTo(t + b, to - b);
        std::size_t next = b + 64;
        for (std::uint64_t escapes = m.esc; escapes;) {
            const std::size_t at = b + static_cast<std::size_t>(__builtin_ctzll(escapes));
            escapes &= escapes - 1;
            if (at + 1 < to && t[at + 1] != '[') continue; // a lone ESC
            const std::size_t letter = SequenceLetter(t, b, m.letter, at, to);
            if (letter < to && t[letter] == 'm') {
                if (!f(std::string_view(t + at + 2, letter - at - 2), letter)) return;
            }
            const std::size_t resume = letter < to ? letter + 1 : to;
            if (resume >= next) {
                next = resume; // the sequence went past the block
                break;
            }
            escapes &= ~std::uint64_t(0) << (resume - b);
        }
        b = next;
    }
}

// What the tags of t[from, to) add up to from a given pen.
struct TagTally {
    ClassList classes;
    std::size_t tags = 0, blinks = 0;
};

// The pen after t[from, to), starting from `pen`; the tags counted into `tally`.
// With `pens`, the pen after each SGR sequence is stored there, a byte each:
// it needs room for a third of the text's bytes (a sequence has three at
// least), and spares a writer going over the same text its own lookups.
inline Pen TallyTags(const char* t, std::size_t from, std::size_t to, const char* limit, Pen pen,
                     PenChangeCache& changes, TagTally& tally, unsigned char* pens = nullptr) {
    // Counted in locals, and classes seen by the pen's low seven bits, so the
    // walk keeps them in registers.
    std::uint32_t bits = pen.bits;
    std::size_t tags = 0, blinks = 0;
    std::uint64_t seen[2] = {0, 0};
    const PenChangeCache::Lookup lookup = changes.Lookups();
    ForEachSgr(t, from, to, [&](std::string_view params, std::size_t) {
        const std::uint32_t before = bits;
        const PenChange& c = lookup.Get(params, limit);
        bits = (bits & c.keep) | c.set;
        if (pens) *pens++ = static_cast<unsigned char>(bits);
        if (bits == before) return true;
        ++tags;
        if (bits & Pen::kBlink) {
            ++blinks;
        } else if (!((seen[bits >> 6] >> (bits & 63)) & 1)) {
            seen[bits >> 6] |= std::uint64_t(1) << (bits & 63);
            tally.classes.Add(Pen{bits}.ClassKey());
        }
        return true;
    });
    tally.tags += tags;
    tally.blinks += blinks;
    return Pen{bits};
}

// Where in t[from, to) the pen stops depending on the pen before: just after
// the first sequence that sets every field (each "0" does). `to` when none
// does; `changes` is then what the part does to any pen. `sequences` is how
// many SGR sequences come before that point.
inline std::size_t FixedFrom(const char* t, std::size_t from, std::size_t to, const char* limit,
                             PenChangeCache& changes, PenChange& composed, std::size_t& sequences) {
    composed = PenChange();
    sequences = 0;
    std::size_t fixed = to;
    const PenChangeCache::Lookup lookup = changes.Lookups();
    ForEachSgr(t, from, to, [&](std::string_view params, std::size_t letter) {
        ++sequences;
        const PenChange& c = lookup.Get(params, limit);
        composed.set = (composed.set & c.keep) | c.set;
        composed.keep &= c.keep;
        if ((composed.keep & 0xff) != 0) return true;
        fixed = letter + 1;
        return false;
    });
    return fixed;
}

} // namespace html
} // namespace slim
