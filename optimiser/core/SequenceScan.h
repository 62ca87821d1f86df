// Reading ahead in a pass: where a control sequence's letter is, and what
// the bytes after an SGR sequence say (whether another follows across white
// space, where a blank run to trim lies).
#pragma once

#include "ByteScan.h"
#include "SgrParams.h"

#include <cstddef>
#include <string_view>

namespace slim {

// The letter that ends a control sequence. Many ESC "[" in a row that share one
// far-away letter would make a fresh search each time quadratic, so the last
// answer is reused while the search start stays inside the span it covered.
class LetterFinder {
  public:
    explicit LetterFinder(std::string_view text) : text_(text) {}
    std::size_t From(std::size_t from) {
        if (!(valid_ && from >= start_ && from <= found_)) {
            start_ = from;
            found_ = FindLetter(text_.data(), from, text_.size());
            valid_ = true;
        }
        return found_ < text_.size() ? found_ : std::string_view::npos;
    }

  private:
    std::string_view text_;
    std::size_t start_ = 0, found_ = 0;
    bool valid_ = false;
};

struct Following {
    bool exists = false;
    bool nothingPainted = true; // only CR and LF (or nothing) before it
};

// Where the white space from `from` ends, and whether it held only CR and LF.
inline std::size_t SkipWhiteSpace(std::string_view text, std::size_t from, bool& onlyBreaks) {
    std::size_t j = from;
#if defined(__SSE2__)
    // Board text puts a handful of blanks or nothing between sequences: one
    // load usually answers.
    if (text.size() - j >= 16) {
        const unsigned breaks =
            scan::ByteMask(text.data() + j, '\r') | scan::ByteMask(text.data() + j, '\n');
        const unsigned white = breaks | scan::WhiteSpaceMask(text.data() + j);
        if (white != 0xFFFFu) {
            const unsigned run = static_cast<unsigned>(__builtin_ctz(~white));
            onlyBreaks = (breaks | ~((1u << run) - 1)) == 0xFFFFFFFFu;
            return j + run;
        }
    }
#endif
    onlyBreaks = true;
    while (j < text.size() && IsBlankOrBreak(text[j])) {
        if (text[j] != '\r' && text[j] != '\n') onlyBreaks = false;
        ++j;
    }
    return j;
}

inline Following FollowingSgrAt(std::string_view text, std::size_t from, LetterFinder& letters) {
    Following f;
    const std::size_t j = SkipWhiteSpace(text, from, f.nothingPainted);
    if (!(j + 2 < text.size() && text[j] == kEsc && text[j + 1] == '[')) return f;
    const std::size_t letter = letters.From(j + 2);
    f.exists = letter != std::string_view::npos && text[letter] == 'm';
    return f;
}

// What one 16-byte window after a sequence at `g` says, worked out without a
// branch on the text: the following sequence (as FollowingSgrAt gives it),
// the first ESC, and the blank run a black background would trim (as
// TrimBlankRun gives it). What the window cannot tell is left to the slow way.
struct SequenceEnd {
    bool read = false; // f is known
    Following f;
    std::size_t nextEsc = std::string_view::npos; // the first ESC in the window
    bool trimKnown = false;                       // blankRun and resume are known
    std::size_t blankRun = 0;                     // the first blank or ESC from g
    std::size_t resume = 0;                       // where a trim goes on
};

#if defined(__SSE2__)
// The masks of the 16 bytes after a sequence and what they tell, positions
// within the window (16: not in it).
struct WindowAfter {
    unsigned spaces, escapes, breaks, white;
    unsigned run; // where the white space from the start ends
    unsigned e;   // the first ESC
    unsigned q;   // the first blank or ESC
    unsigned r;   // for a blank at q, the end of its run; otherwise q itself
    bool allWhite() const { return white == 0xFFFFu; }
};

inline WindowAfter ReadWindowAfter(const char* p) {
    WindowAfter m;
    m.spaces = scan::ByteMask(p, ' ');
    m.escapes = scan::ByteMask(p, kEsc);
    m.breaks = scan::ByteMask(p, '\r') | scan::ByteMask(p, '\n');
    m.white = scan::WhiteSpaceMask(p);
    m.run = static_cast<unsigned>(__builtin_ctz(~m.white));
    m.e = static_cast<unsigned>(__builtin_ctz(m.escapes | 0x10000u));
    m.q = static_cast<unsigned>(__builtin_ctz(m.spaces | m.escapes | 0x10000u));
    m.r = m.q + static_cast<unsigned>(__builtin_ctz(~(m.spaces >> m.q)));
    return m;
}
#endif

inline SequenceEnd ReadSequenceEnd(std::string_view w, std::size_t g, LetterFinder& letters) {
    SequenceEnd a;
#if defined(__SSE2__)
    // One byte past the window is read: the "[" after an ESC in its last byte.
    if (g >= w.size() || w.size() - g < 17) return a;
    const char* p = w.data() + g;
    const WindowAfter m = ReadWindowAfter(p);
    if (m.allWhite()) return a;
    const unsigned breaks = m.breaks, run = m.run, e = m.e, q = m.q, r = m.r;
    if (e < 16) {
        a.nextEsc = g + e;
        const std::size_t letter = letters.From(g + e + 2);
        const bool found = letter != std::string_view::npos;
        a.f.exists = (e == run) & (p[e + 1] == '[') & found & (w[found ? letter : 0] == 'm');
    }
    a.f.nothingPainted = (breaks | ~((1u << run) - 1)) == 0xFFFFFFFFu;
    a.blankRun = g + q;
    a.resume = (breaks >> r & 1) ? g + r : g + q;
    a.read = true;
    a.trimKnown = q < 16 && r < 16;
#else
    (void)w;
    (void)g;
    (void)letters;
#endif
    return a;
}

} // namespace slim
