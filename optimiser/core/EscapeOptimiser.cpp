#include "EscapeOptimiser.h"

#include "ByteScan.h"
#include "DoubledEscapes.h"
#include "PassOutput.h"
#include "SgrPacked.h"
#include "SgrParams.h"
#include "SgrRewrite.h"
#include "SgrRewriteMemo.h"

#include <cstring>
#include <memory>
#include <string.h> // memrchr

namespace slim {
namespace {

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
std::size_t SkipWhiteSpace(std::string_view text, std::size_t from, bool& onlyBreaks) {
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

Following FollowingSgrAt(std::string_view text, std::size_t from, LetterFinder& letters) {
    Following f;
    const std::size_t j = SkipWhiteSpace(text, from, f.nothingPainted);
    if (!(j + 2 < text.size() && text[j] == kEsc && text[j + 1] == '[')) return f;
    const std::size_t letter = letters.From(j + 2);
    f.exists = letter != std::string_view::npos && text[letter] == 'm';
    return f;
}

std::size_t FindEscBracket(std::string_view t, std::size_t from) {
    const std::size_t n = t.size();
    for (std::size_t e = FindEsc(t.data(), from, n); e < n; e = FindEsc(t.data(), e + 1, n))
        if (e + 1 < n && t[e + 1] == '[') return e;
    return std::string_view::npos;
}

// A pass reads ESC[m as ESC[0;37;40m, a full reset. The pass works on the text
// as given, so the parameters are spelt out here: an ESC[m ends the sequence
// either as the sequence itself or as the last three bytes of a broken one.
std::string_view PassParameters(std::string_view params, std::string& spelt) {
    static const char kFullReset[] = "0;37;40";
    if (params.empty()) return kFullReset;
    const std::size_t n = params.size();
    if (n >= 2 && params[n - 2] == kEsc && params[n - 1] == '[') {
        spelt.assign(params.data(), n);
        spelt += kFullReset;
        return spelt;
    }
    return params;
}

constexpr std::size_t kMemoFrom = 4096;

std::size_t CountEscapes(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        n += c == kEsc;
    return n;
}

void RunPass(std::string_view w, ByteBuffer& buffer, TerminalStart start, SgrRewriteMemo* memo);

// Runs passes between `a` and `b` while they shorten the text; the result is in `a`.
void RunPasses(ByteBuffer& a, ByteBuffer& b, TerminalStart start, OptimiseStats& stats) {
    std::unique_ptr<SgrRewriteMemo> memo;
    if (a.size() >= kMemoFrom) memo = std::make_unique<SgrRewriteMemo>();
    for (;;) {
        RunPass(a.view(), b, start, memo.get());
        ++stats.passes;
        const bool shorter = b.size() < a.size();
        a.Swap(b);
        if (!shorter) break;
    }
}

} // namespace

std::string SgrDeferral::AsParameterText() const {
    std::string s;
    for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
        s += std::to_string(*it);
        s += ';';
    }
    return s;
}

bool FollowingSgrExists(std::string_view text, std::size_t from) {
    LetterFinder letters(text);
    return FollowingSgrAt(text, from, letters).exists;
}

std::string RewriteSgr(std::string_view text, std::size_t paramsPos, std::size_t mPos,
                       SgrState& state, SgrDeferral& carry) {
    LetterFinder letters(text);
    const Following f = FollowingSgrAt(text, mPos + 1, letters);
    SgrCarry c;
    for (int v : carry.numbers)
        c.Push(v);
    char out[kMaxSgrReplacement];
    const std::size_t n = RewriteSequence(text.substr(paramsPos, mPos - paramsPos), f.exists,
                                          f.nothingPainted, state, c, out);
    carry.numbers.assign(c.numbers, c.numbers + c.count);
    return std::string(out, n);
}

// With the background black, the first run of blanks from `p` goes when a
// line break follows it. Copies what comes before the run and returns where
// to go on.
namespace {

std::size_t TrimBlankRunInto(std::string_view w, std::size_t p, PassOutput& out) {
    const std::size_t q = FindBlankOrEsc(w.data(), p, w.size());
    if (q >= w.size() || w[q] != ' ') return p;
    std::size_t r = q;
    while (r < w.size() && w[r] == ' ')
        ++r;
    out.Copy(w.data() + p, q - p, w.data() + w.size());
    return (r < w.size() && (w[r] == '\r' || w[r] == '\n')) ? r : q;
}

// One pass; `memo` null for a short text, where setting one up would not pay.
void RunPass(std::string_view w, ByteBuffer& buffer, TerminalStart start, SgrRewriteMemo* memo) {
    PassOutput out(buffer, w.size() + kMaxSgrReplacement);
    const char* limit = w.data() + w.size();
    LetterFinder letters(w);
    // The state and the carry packed, so that a step through the memo is a
    // lookup on two words.
    std::uint32_t state = 0, carry = 0;
    PackState(StartState(start), state);
    std::string spelt;
    // A pass begins with the start state written out as a sequence. It equals
    // the state, so it rewrites to nothing; what it does is let the first
    // blank run of the text be trimmed.
    std::size_t p = TrimBlankRunInto(w, 0, out);
    while (p < w.size()) {
        const std::size_t esc = FindEscBracket(w, p);
        if (esc == std::string_view::npos) break;
        const std::size_t letter = letters.From(esc + 2);
        if (letter == std::string_view::npos) break;
        if (w[letter] != 'm') {
            out.Copy(w.data() + p, esc + 1 - p, limit);
            p = esc + 1;
            continue;
        }
        out.Copy(w.data() + p, esc - p, limit);
        const Following f = FollowingSgrAt(w, letter + 1, letters);
        // Without a following sequence nothing painted plays no part; one
        // value of it keeps the memo's tables smaller.
        const bool nothingPainted = f.nothingPainted || !f.exists;
        const std::string_view params = PassParameters(w.substr(esc + 2, letter - esc - 2), spelt);
        // The codes are read sixteen bytes at a time, never past their own text.
        const char* paramsLimit = params.data() == w.data() + esc + 2 ? limit : nullptr;
        char* room = out.Room(kMaxSgrReplacement);
        if (memo) {
            const SgrStep step =
                memo->Rewrite(params, paramsLimit, f.exists, nothingPainted, state, carry, room);
            state = step.State();
            carry = step.Carry();
            out.Advance(step.Length());
        } else {
            SgrState s = UnpackState(state);
            SgrCarry c = UnpackCarry(carry);
            out.Advance(RewriteSequence(params, f.exists, nothingPainted, s, c, room, paramsLimit));
            PackState(s, state);
            PackCarry(c, carry);
        }
        p = letter + 1;
        if (PackedBackgroundIsBlack(state)) p = TrimBlankRunInto(w, p, out);
    }
    if (p < w.size()) out.Copy(w.data() + p, w.size() - p, limit);
    if (PackedBackgroundIsBlack(state)) {
        std::size_t n = out.size();
        const char* d = out.data();
        while (n > 0 && (d[n - 1] == ' ' || d[n - 1] == '\r' || d[n - 1] == '\n'))
            --n;
        out.Truncate(n);
    }
    out.Finish();
}

} // namespace

void OptimisePassInto(std::string_view text, ByteBuffer& out, TerminalStart start) {
    // Worth its set-up only when the text has more than a few sequences.
    std::unique_ptr<SgrRewriteMemo> memo;
    if (text.size() >= kMemoFrom) memo = std::make_unique<SgrRewriteMemo>();
    RunPass(text, out, start, memo.get());
}

void OptimisePassInto(std::string_view text, ByteBuffer& out, TerminalStart start,
                      SgrRewriteMemo& memo) {
    RunPass(text, out, start, &memo);
}

std::string OptimisePass(std::string_view text, TerminalStart start) {
    ByteBuffer out;
    OptimisePassInto(text, out, start);
    return std::string(out.view());
}

OptimiseStats OptimiseBufferUndoubled(ByteBuffer& text, TerminalStart start) {
    OptimiseStats stats;
    stats.lengthBefore = text.size();
    if (text.empty()) return stats;
    CollapseEscapesInPlace(text);
    ByteBuffer other;
    RunPasses(text, other, start, stats);
    stats.lengthAfter = DoubledLength(text.view());
    return stats;
}

OptimiseStats OptimiseBuffer(ByteBuffer& text, TerminalStart start) {
    OptimiseStats stats = OptimiseBufferUndoubled(text, start);
    if (stats.passes == 0) return stats;
    DoubleEscapesInPlace(text);
    stats.lengthAfter = text.size();
    return stats;
}

OptimiseStats OptimiseText(std::string& text, TerminalStart start) {
    OptimiseStats stats;
    stats.lengthBefore = text.size();
    if (text.empty()) return stats;
    ByteBuffer a, b;
    a.Append(text);
    CollapseEscapesInPlace(a);
    RunPasses(a, b, start, stats);
    DoubleEscapesInPlace(a);
    text.assign(a.data(), a.size());
    stats.lengthAfter = text.size();
    return stats;
}

void CollapseEscapesInPlace(ByteBuffer& text) {
    char* d = text.data();
    const std::size_t n = text.size();
    std::size_t r = 0, w = 0;
    while (r < n) {
        const void* hit = std::memchr(d + r, kEsc, n - r);
        const std::size_t e = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - d) : n;
        if (w != r) std::memmove(d + w, d + r, e - r);
        w += e - r;
        if (e == n) break;
        d[w++] = kEsc;
        r = e + 1;
        if (r < n && d[r] == kEsc) ++r; // the pair's second ESC
    }
    text.Resize(w);
}

void DoubleEscapesInPlace(ByteBuffer& text) {
    const std::size_t n = text.size();
    const std::size_t extra = CountEscapes(text.view());
    if (extra == 0) return;
    text.Resize(n + extra);
    // From the back, so nothing is overwritten before it is moved.
    char* d = text.data();
    std::size_t r = n, w = n + extra;
    while (r > 0) {
        const void* hit = ::memrchr(d, kEsc, r);
        const std::size_t e = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - d) : 0;
        const std::size_t from = hit ? e + 1 : 0;
        w -= r - from;
        std::memmove(d + w, d + from, r - from);
        if (!hit) break;
        d[--w] = kEsc;
        d[--w] = kEsc;
        r = e;
    }
}

std::string CollapseEscapes(std::string_view text) {
    ByteBuffer b;
    b.Append(text);
    CollapseEscapesInPlace(b);
    return std::string(b.view());
}

std::string DoubleEscapes(std::string_view text) {
    ByteBuffer b;
    b.Append(text);
    DoubleEscapesInPlace(b);
    return std::string(b.view());
}

} // namespace slim
