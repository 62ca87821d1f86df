#include "EscapeOptimiser.h"

#include "ByteScan.h"
#include "DoubledEscapes.h"
#include "OptimiserPass.h"
#include "OptimiserPassParts.h"
#include "SequenceScan.h"
#include "SgrParams.h"
#include "SgrRewrite.h"
#include "SgrRewriteMemo.h"
#include "workers/Workers.h"

#include <cstring>
#include <memory>
#include <string.h> // memrchr

namespace slim {
namespace {

constexpr std::size_t kMemoFrom = 4096;

std::size_t CountEscapes(std::string_view text) {
    std::size_t n = 0;
    for (char c : text)
        n += c == kEsc;
    return n;
}

// Runs passes while they shorten the text; the result is in `a`. A pass
// writes into the text it reads where it can, `b` taking the output when it
// cannot; passes after the first start from a shifted text, since a pass that
// shortens little (the last one, usually) would otherwise never fit.
// A batch program that allows workers shares a large text's passes out among
// them; the window's passes stay on its own thread.
bool SharesOut(std::size_t size) {
    return workers::Allowed() > 1 && size >= 2 * kPassPartFrom;
}

void RunPasses(ByteBuffer& a, ByteBuffer& b, TerminalStart start, OptimiseStats& stats) {
    if (SharesOut(a.size())) {
        PassPartsWork work;
        for (;;) {
            const std::size_t before = a.size();
            if (!RunPassInPartsInPlace(a, b, start, workers::Allowed(), work, stats.passes > 0))
                a.Swap(b);
            ++stats.passes;
            if (a.size() >= before) return;
        }
    }
    std::unique_ptr<SgrRewriteMemo> memo;
    if (a.size() >= kMemoFrom) memo = std::make_unique<SgrRewriteMemo>();
    for (;;) {
        const std::size_t before = a.size();
        if (!RunPassInPlace(a, b, start, memo.get(), stats.passes > 0)) a.Swap(b);
        ++stats.passes;
        if (a.size() >= before) break;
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

void OptimisePassInto(std::string_view text, ByteBuffer& out, TerminalStart start) {
    if (SharesOut(text.size())) {
        PassPartsWork work;
        RunPassInParts(text, out, start, workers::Allowed(), work);
        return;
    }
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

namespace {

// Index of the first ESC ESC in `t`, or n. A text read from a board file has
// none, and then collapsing is this one scan.
std::size_t FindEscPair(const char* t, std::size_t n) {
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 17 <= n; i += 16)
        if (const unsigned m = scan::ByteMask(t + i, kEsc) & scan::ByteMask(t + i + 1, kEsc))
            return i + static_cast<std::size_t>(__builtin_ctz(m));
#endif
    for (; i + 1 < n; ++i)
        if (t[i] == kEsc && t[i + 1] == kEsc) return i;
    return n;
}

} // namespace

void CollapseEscapesInPlace(ByteBuffer& text) {
    char* d = text.data();
    const std::size_t n = text.size();
    // Before the first pair nothing changes.
    std::size_t r = FindEscPair(d, n), w = r;
    if (r == n) return;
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
