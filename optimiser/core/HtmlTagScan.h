// The colour tags a text's page will hold, found without writing the page:
// the SGR sequences walked as HtmlWriter::Body walks them. The head needs the
// classes before the body is written, and parts of a text converted apart
// need the pen each part starts with.
#pragma once

#include "ByteScan.h"
#include "HtmlPen.h"

#include <cstddef>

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
// point just after a letter, where no sequence can be open).
template <class F> inline void ForEachSgr(const char* t, std::size_t from, std::size_t to, F&& f) {
    std::size_t i = from;
    while ((i = FindEsc(t, i, to)) < to) {
        if (i + 1 < to && t[i + 1] != '[') {
            ++i; // a lone ESC
            continue;
        }
        const std::size_t letter = FindLetter(t, i + 2, to);
        if (letter < to && t[letter] == 'm') {
            if (!f(std::string_view(t + i + 2, letter - i - 2), letter)) return;
        }
        i = letter < to ? letter + 1 : to;
    }
}

// What the tags of t[from, to) add up to from a given pen.
struct TagTally {
    ClassList classes;
    std::size_t tags = 0, blinks = 0;
};

// The pen after t[from, to), starting from `pen`; the tags counted into `tally`.
inline Pen TallyTags(const char* t, std::size_t from, std::size_t to, const char* limit, Pen pen,
                     PenChangeCache& changes, TagTally& tally) {
    ForEachSgr(t, from, to, [&](std::string_view params, std::size_t) {
        const Pen before = pen;
        changes.Get(params, limit).ApplyTo(pen);
        if (pen.bits != before.bits) {
            ++tally.tags;
            if (pen.blink())
                ++tally.blinks;
            else
                tally.classes.Add(pen.ClassKey());
        }
        return true;
    });
    return pen;
}

// Where in t[from, to) the pen stops depending on the pen before: just after
// the first sequence that sets every field (each "0" does). `to` when none
// does; `changes` is then what the part does to any pen.
inline std::size_t FixedFrom(const char* t, std::size_t from, std::size_t to, const char* limit,
                             PenChangeCache& changes, PenChange& composed) {
    composed = PenChange();
    std::size_t fixed = to;
    ForEachSgr(t, from, to, [&](std::string_view params, std::size_t letter) {
        const PenChange& c = changes.Get(params, limit);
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
