#include "OptimiserPassParts.h"

#include "SgrKind.h"

#include "ByteScan.h"
#include "OptimiserPass.h"
#include "SequenceScan.h"
#include "SgrPacked.h"
#include "SgrParams.h"
#include "SgrRewrite.h"
#include "SgrRewriteMemo.h"
#include "workers/Workers.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>

namespace slim {
namespace {

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::size_t kPartStartSearch = std::size_t(64) << 10;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a sequence with these parameters, with no other following it
// across white space, leaves the same state whatever the state and the carry
// before it: a leading 0 resets everything before it, carried numbers
// included, and ESC[m reads as a full reset. Parameters holding an ESC (a
// broken sequence the pass spells out) are left alone.
bool StartsAfresh(std::string_view params) {
    if (params.empty()) return true;
    if (params[0] != '0' || (params.size() > 1 && IsDigit(params[1]))) return false;
    return params.find(kEsc) == kNone;
}

// The state such a sequence leaves; false when it cannot be packed.
bool StateAfter(std::string_view params, std::uint32_t& packed) {
    SgrState s;
    SgrCarry carry;
    char scratch[kMaxSgrReplacement];
    RewriteSequence(params.empty() ? std::string_view("0;37;40") : params, false, true, s, carry,
                    scratch);
    return PackState(s, packed);
}

// The first ESC "[" at or after `from` that starts a sequence however the text
// before it is read: a letter ends every sequence begun before it, so an ESC
// "[" after a letter, with no ESC between them, is read as a start. The letter
// is looked for before `to`; kNone when there is no such start.
std::size_t SureSequenceStart(std::string_view t, std::size_t from, std::size_t to) {
    const std::size_t n = t.size();
    while (from < to) {
        const std::size_t letter = FindLetter(t.data(), from, n);
        if (letter >= to || letter >= n) return kNone;
        const std::size_t esc = FindEsc(t.data(), letter + 1, n);
        if (esc + 1 >= n) return kNone;
        if (t[esc + 1] == '[') return esc;
        from = esc + 1;
    }
    return kNone;
}

std::size_t NextEscBracket(std::string_view t, std::size_t from) {
    const std::size_t n = t.size();
    for (std::size_t e = FindEsc(t.data(), from, n); e + 1 < n; e = FindEsc(t.data(), e + 1, n))
        if (t[e + 1] == '[') return e;
    return kNone;
}

// Where a part may begin, looking from `from` for sequences that start before
// `to`: right after one that starts afresh, whose state goes to `state`.
// From a sure start on, sequences are found exactly as the pass finds them.
std::size_t PartStart(std::string_view t, std::size_t from, std::size_t to, std::uint32_t& state) {
    LetterFinder letters(t);
    for (std::size_t esc = SureSequenceStart(t, from, to); esc != kNone && esc < to;) {
        const std::size_t letter = esc + 2 < t.size() ? letters.From(esc + 2) : kNone;
        if (letter == kNone) return kNone;
        if (t[letter] != 'm') {
            esc = NextEscBracket(t, esc + 1);
            continue;
        }
        const std::size_t g = letter + 1;
        const std::string_view params = t.substr(esc + 2, letter - esc - 2);
        // As the pass reads them: a sequence that is none goes on after its
        // ESC; one kept as it stands leaves a state no start is taken from.
        const SgrKind kind = KindOf(params);
        if (kind != SgrKind::Rewritten) {
            esc = NextEscBracket(t, kind == SgrKind::NotSgr ? esc + 1 : g);
            continue;
        }
        if (StartsAfresh(params) && !FollowingSgrAt(t, g, letters).exists &&
            StateAfter(params, state))
            return g;
        esc = NextEscBracket(t, g);
    }
    return kNone;
}

} // namespace

std::vector<PassPart> SplitForPass(std::string_view text, TerminalStart start, int count,
                                   std::size_t minPart) {
    std::vector<PassPart> parts;
    std::uint32_t state = 0;
    PackState(StartState(start), state);
    parts.push_back({0, text.size(), state});
    const std::size_t most = text.size() / (minPart ? minPart : 1);
    if (count > 1 && std::size_t(count) > most)
        count = static_cast<int>(std::max<std::size_t>(most, 1));
    for (int k = 1; k < count; ++k) {
        const std::size_t share = text.size() / count * k;
        const std::size_t next = k + 1 < count ? text.size() / count * (k + 1) : text.size();
        // The search runs on this thread before any part starts, so it gives
        // up soon in a text that offers no place to begin.
        const std::size_t from = std::max(share, parts.back().from);
        const std::size_t to = std::min(next, from + kPartStartSearch);
        std::uint32_t after = 0;
        const std::size_t g = PartStart(text, from, to, after);
        if (g == kNone || g >= text.size()) continue;
        parts.back().to = g;
        parts.push_back({g, text.size(), after});
    }
    return parts;
}

PassPartsWork::PassPartsWork() = default;
PassPartsWork::~PassPartsWork() = default;

void PassPartsWork::Have(std::size_t threads, std::size_t parts) {
    while (memos_.size() < threads)
        memos_.push_back(std::make_unique<SgrRewriteMemo>());
    if (outputs_.size() < parts) outputs_.resize(parts);
}

SgrRewriteMemo& PassPartsWork::Memo(std::size_t k) {
    return *memos_[k];
}

ByteBuffer& PassPartsWork::Output(std::size_t k) {
    return outputs_[k];
}

namespace {

// A few parts for each thread, taken in turn by whichever thread is free:
// a thread that starts late, or runs slower, then simply takes fewer.
constexpr int kPartsPerThread = 4;

// Runs `pass(k, ends, memo)` for every part k on `threads` threads, each
// part's pass beginning in its own state, each thread with its own memo;
// returns where each result lies, and the state at the end in `finalState`.
template <class PassOne>
std::vector<std::string_view> RunParts(const std::vector<PassPart>& parts, int threads,
                                       PassPartsWork& work, std::uint32_t& finalState,
                                       PassOne&& pass) {
    const std::size_t count = parts.size();
    threads = static_cast<int>(std::min<std::size_t>(std::max(threads, 1), count));
    // Made here, on this thread: the workers only use what is theirs.
    work.Have(static_cast<std::size_t>(threads), count);
    std::vector<std::uint32_t> finals(count);
    std::vector<std::string_view> results(count);
    std::vector<std::exception_ptr> failures(count);
    std::atomic<std::size_t> next{0};
    workers::RunShares(threads, [&](int thread) {
        SgrRewriteMemo& memo = work.Memo(static_cast<std::size_t>(thread));
        for (std::size_t k = next++; k < count; k = next++) {
            try {
                PassEnds ends;
                ends.state = parts[k].state;
                ends.trimEnd = false; // the closing blanks may reach back into earlier parts
                ends.finalState = &finals[k];
                results[k] = pass(k, ends, memo);
            } catch (...) {
                failures[k] = std::current_exception();
            }
        }
    });
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
    finalState = finals.back();
    return results;
}

// The closing blanks trimmed as the whole pass trims them.
void TrimEnd(ByteBuffer& out, std::uint32_t finalState) {
    if (PackedBackgroundIsBlack(finalState)) out.Resize(WithoutClosingBlanks(out.view()));
}

void JoinInto(const std::vector<std::string_view>& results, ByteBuffer& out) {
    std::size_t total = 0;
    for (std::string_view r : results)
        total += r.size();
    out.Clear();
    out.Reserve(total);
    for (std::string_view r : results)
        out.Append(r.data(), r.size());
}

// Joins the results at the start of `text`, in order, when none lands on a
// later part's room before that part's result has moved: each result moves
// down to where the results before it end. A result kept in its room lies
// behind its part's reading, so that holds unless a result outgrew its part.
bool JoinInText(const std::vector<std::string_view>& results, const std::vector<char*>& rooms,
                ByteBuffer& text) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < results.size(); ++k) {
        at += results[k].size();
        const char* bound = k + 1 < results.size() ? rooms[k + 1] : text.data() + text.capacity();
        if (at > static_cast<std::size_t>(bound - text.data())) return false;
    }
    at = 0;
    for (std::string_view r : results) {
        if (!r.empty()) std::memmove(text.data() + at, r.data(), r.size());
        at += r.size();
    }
    text.Resize(at);
    return true;
}

} // namespace

void RunPassInParts(std::string_view text, ByteBuffer& out, TerminalStart start, int threads,
                    PassPartsWork& work, std::size_t minPart) {
    const std::vector<PassPart> parts =
        SplitForPass(text, start, threads * kPartsPerThread, minPart);
    std::uint32_t finalState = 0;
    const auto results = RunParts(
        parts, threads, work, finalState,
        [&](std::size_t k, const PassEnds& e, SgrRewriteMemo& memo) {
            ByteBuffer& own = work.Output(k);
            RunPassOnPart(text.substr(parts[k].from, parts[k].to - parts[k].from), own, e, &memo);
            return own.view();
        });
    JoinInto(results, out);
    TrimEnd(out, finalState);
}

bool RunPassInPartsInPlace(ByteBuffer& text, ByteBuffer& spare, TerminalStart start, int threads,
                           PassPartsWork& work, bool shiftFirst, std::size_t minPart) {
    const std::vector<PassPart> parts =
        SplitForPass(text.view(), start, threads * kPartsPerThread, minPart);
    // Each part's output may take the text from its room on. With the shift,
    // each part first moves up to leave a room of its own before it, so
    // that even a pass that shortens nothing keeps its output in the text.
    constexpr std::size_t kShift = std::size_t(64) << 10;
    const std::size_t shift = shiftFirst ? kShift : 0;
    const std::size_t n = text.size();
    text.Resize(n + parts.size() * shift);
    std::vector<char*> rooms(parts.size());
    std::vector<std::string_view> views(parts.size());
    for (std::size_t k = parts.size(); k-- > 0;) {
        const std::size_t length = parts[k].to - parts[k].from;
        char* moved = text.data() + parts[k].from + (k + 1) * shift;
        if (shift) std::memmove(moved, text.data() + parts[k].from, length);
        views[k] = std::string_view(moved, length);
        rooms[k] = moved - shift;
    }
    std::uint32_t finalState = 0;
    const auto results = RunParts(
        parts, threads, work, finalState,
        [&](std::size_t k, const PassEnds& e, SgrRewriteMemo& memo) {
            return RunPassOnPartInPlace(views[k], rooms[k], work.Output(k), e, &memo).bytes;
        });
    if (JoinInText(results, rooms, text)) {
        TrimEnd(text, finalState);
        return true;
    }
    JoinInto(results, spare);
    TrimEnd(spare, finalState);
    return false;
}

} // namespace slim
