#include "OptimiserPass.h"

#include "FastSgrStep.h"
#include "PassOutput.h"
#include "SequenceScan.h"
#include "SgrKind.h"
#include "SgrPacked.h"
#include "SgrRewriteMemo.h"

#include <cstring>
#include <string>

namespace slim {
namespace {

std::size_t FindEscBracket(std::string_view t, std::size_t from) {
    const std::size_t n = t.size();
    for (std::size_t e = FindEsc(t.data(), from, n); e < n; e = FindEsc(t.data(), e + 1, n))
        if (e + 1 < n && t[e + 1] == '[') return e;
    return std::string_view::npos;
}

// A pass reads ESC[m as ESC[0;37;40m, a full reset. The pass works on the text
// as given, so the parameters are spelt out here: an ESC[m ends the sequence
// either as the sequence itself or as the last three bytes of a broken one.
// The parameters to rewrite, and the end of the readable bytes around them:
// with sixteen of them, codes and keys are read in whole words.
struct Parameters {
    std::string_view text;
    const char* limit;
};

Parameters PassParameters(std::string_view params, const char* textEnd, std::string& spelt) {
    // Padded, so that the spelt-out reset too is read in words (the reads mask
    // what lies past the text).
    static const char kFullReset[32] = "0;37;40";
    constexpr std::size_t kFullResetLength = 7;
    if (params.empty())
        return {std::string_view(kFullReset, kFullResetLength), kFullReset + sizeof kFullReset};
    const std::size_t n = params.size();
    if (n >= 2 && params[n - 2] == kEsc && params[n - 1] == '[') {
        spelt.assign(params.data(), n);
        spelt.append(kFullReset, kFullResetLength);
        const std::size_t length = spelt.size();
        spelt.append(16, '\0');
        return {std::string_view(spelt.data(), length), spelt.data() + spelt.size()};
    }
    return {params, textEnd};
}

// With the background black, the first run of blanks from `p` goes when a
// line break follows it. Copies what comes before the run and returns where
// to go on.
std::size_t TrimBlankRun(std::string_view w, std::size_t p, PassOutput& out) {
    const std::size_t q = FindBlankOrEsc(w.data(), p, w.size());
    if (q >= w.size() || w[q] != ' ') return p;
    std::size_t r = q;
    while (r < w.size() && w[r] == ' ')
        ++r;
    out.Copy(w.data() + p, q - p, w.data() + w.size());
    return (r < w.size() && (w[r] == '\r' || w[r] == '\n')) ? r : q;
}

// The pass over `w`, which may be a part of a larger text: one that begins
// right after a sequence the state after which `from.state` is, and ends right
// after another.
bool Pass(std::string_view w, PassOutput& out, const PassEnds& from, SgrRewriteMemo* memo) {
    const char* limit = w.data() + w.size();
    LetterFinder letters(w);
    // The state and the carry packed, so that a step through the memo is a
    // lookup on two words.
    std::uint32_t state = from.state, carry = 0;
    // After an extended or bright colour the state holds what the rewrite
    // cannot: it is kept unpacked, with the unknown fields out of range.
    bool loose = false;
    SgrState looseState;
    std::string spelt;
    // A pass begins with the start state written out as a sequence. It equals
    // the state, so it rewrites to nothing; what it does is let the first
    // blank run of the text be trimmed, as after any sequence on black.
    std::size_t p = PackedBackgroundIsBlack(state) ? TrimBlankRun(w, 0, out) : 0;
    std::size_t seen = std::string_view::npos; // an ESC at or after p the last window saw
    while (p < w.size()) {
        out.Guard(w.data() + p);
        const std::size_t esc =
            seen != std::string_view::npos && w[seen + 1] == '[' ? seen : FindEscBracket(w, p);
        if (esc == std::string_view::npos) break;
        if (memo && !loose) {
            PassCursor c{p, seen, state, carry};
            if (RunCommonSteps(w, esc, *memo, c, out)) {
                p = c.p;
                seen = c.seen;
                state = c.state;
                carry = c.carry;
                continue;
            }
        }
        const std::size_t letter = letters.From(esc + 2);
        if (letter == std::string_view::npos) break;
        if (w[letter] != 'm') {
            out.Copy(w.data() + p, esc + 1 - p, limit);
            p = esc + 1;
            seen = std::string_view::npos;
            continue;
        }
        const std::size_t g = letter + 1;
        const std::string_view own = w.substr(esc + 2, letter - esc - 2);
        const SgrKind kind = KindOf(own);
        if (kind != SgrKind::Rewritten || loose) {
            // Numbers deferred into this sequence are written out before it.
            out.Room(esc - p + kMaxSgrReplacement + 48);
            out.Put(w.data() + p, esc - p, limit);
            if (carry != 0) {
                SgrState s = UnpackState(state);
                SgrCarry c = UnpackCarry(carry);
                out.Advance(RewriteSequence({}, false, true, s, c, out.Cursor()));
                PackState(s, state);
                carry = 0;
            }
            if (kind == SgrKind::NotSgr) {
                // Not one sequence as terminals read it: left as text, the
                // search goes on after its ESC.
                out.Copy(w.data() + esc, 1, limit);
                p = esc + 1;
                seen = std::string_view::npos;
                continue;
            }
            out.Copy(w.data() + esc, g - esc, limit);
            SgrState s = loose ? looseState : UnpackState(state);
            ApplyKeptSequence(own.empty() ? std::string_view("0") : own, s);
            // Until the colours and the intensity are known again, every
            // sequence stays as it stands.
            loose = !PackState(s, state);
            looseState = s;
            p = s.bg == 40 ? TrimBlankRun(w, g, out) : g;
            seen = std::string_view::npos;
            continue;
        }
        const SequenceEnd end = ReadSequenceEnd(w, g, letters);
        const Following f = end.read ? end.f : FollowingSgrAt(w, g, letters);
        // Without a following sequence nothing painted plays no part; one
        // value of it keeps the memo's tables smaller.
        const bool nothingPainted = f.nothingPainted || !f.exists;
        const Parameters given = PassParameters(w.substr(esc + 2, letter - esc - 2), limit, spelt);
        const std::string_view params = given.text;
        const char* paramsLimit = given.limit;
        // One check of room for the whole step: the text before the sequence,
        // the replacement and a run after it, each moved in whole words.
        out.Room(esc - p + kMaxSgrReplacement + 48);
        out.Put(w.data() + p, esc - p, limit);
        char* room = out.Cursor();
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
        const bool black = PackedBackgroundIsBlack(state);
        if (end.trimKnown) {
            // Both ways without a branch: on another background nothing is
            // copied here and the pass goes on right after the sequence.
            out.Put(w.data() + g, black ? end.blankRun - g : 0, limit);
            p = black ? end.resume : g;
            seen = end.nextEsc;
        } else {
            p = black ? TrimBlankRun(w, g, out) : g;
            seen = std::string_view::npos;
        }
    }
    out.Guard(w.data() + p);
    if (p < w.size()) out.Copy(w.data() + p, w.size() - p, limit);
    if (loose) {
        // Only the background counts from here: whether it is black.
        SgrState s = looseState;
        s.fg = 37;
        s.intensity = 0;
        if (s.bg < 40 || s.bg > 47) s.bg = 41;
        PackState(s, state);
    }
    if (from.finalState) *from.finalState = state;
    if (from.trimEnd && PackedBackgroundIsBlack(state))
        out.Truncate(WithoutClosingBlanks(std::string_view(out.data(), out.size())));
    return out.Finish();
}

// What a pass's own buffer is sized for: a pass mostly shortens its text.
std::size_t Expected(std::string_view text) {
    return text.size() + kMaxSgrReplacement;
}

} // namespace

std::size_t WithoutClosingBlanks(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\r' || text[n - 1] == '\n'))
        --n;
    return n;
}

PassEnds PassEnds::WholeText(TerminalStart start) {
    PassEnds ends;
    PackState(StartState(start), ends.state);
    return ends;
}

void RunPass(std::string_view text, ByteBuffer& out, TerminalStart start, SgrRewriteMemo* memo) {
    PassOutput output(out, Expected(text));
    Pass(text, output, PassEnds::WholeText(start), memo);
}

void RunPassOnPart(std::string_view part, ByteBuffer& out, const PassEnds& ends,
                   SgrRewriteMemo* memo) {
    PassOutput output(out, Expected(part));
    Pass(part, output, ends, memo);
}

PassPartResult RunPassOnPartInPlace(std::string_view part, char* room, ByteBuffer& spare,
                                    const PassEnds& ends, SgrRewriteMemo* memo) {
    char* partEnd = room + (part.data() + part.size() - room);
    PassOutput output(spare, Expected(part), room, partEnd);
    const bool inRoom = Pass(part, output, ends, memo);
    return {std::string_view(output.data(), output.size()), inRoom};
}

bool RunPassInPlace(ByteBuffer& text, ByteBuffer& spare, TerminalStart start, SgrRewriteMemo* memo,
                    bool shiftFirst) {
    const PassEnds ends = PassEnds::WholeText(start);
    if (!shiftFirst) {
        PassOutput output(spare, Expected(text.view()), &text);
        return Pass(text.view(), output, ends, memo);
    }
    // Moving memory the text already occupies is cheaper than the first
    // touch of a spare buffer as large.
    constexpr std::size_t kShift = std::size_t(64) << 10;
    const std::size_t n = text.size();
    text.Resize(n + kShift);
    std::memmove(text.data() + kShift, text.data(), n);
    const std::string_view shifted(text.data() + kShift, n);
    PassOutput output(spare, Expected(shifted), &text);
    return Pass(shifted, output, ends, memo);
}

} // namespace slim
