// The escape optimiser: rewrites every SGR sequence of a GBK ANSI text into the
// shortest form this program knows for the same look, carries colour changes
// that only cover blanks into the next sequence, and drops blanks that end a
// line on black.
#pragma once

#include "ByteBuffer.h"
#include "SgrState.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slim {

class SgrRewriteMemo;

// Numbers one sequence hands to the sequence that follows it (across white
// space only). They count as that sequence's leading parameters; the last one
// deferred is read first, as if each had been inserted right after its "[".
struct SgrDeferral {
    std::vector<int> numbers; // in the order they were deferred

    bool empty() const { return numbers.empty(); }
    // The text the deferrals stand for in front of the next sequence's own
    // parameters, e.g. "31;1;" (the ";" before "m" is dropped by the caller).
    std::string AsParameterText() const;
};

struct OptimiseStats {
    std::size_t lengthBefore = 0; // the text as given
    std::size_t lengthAfter = 0;  // the stored result, escapes doubled
    int passes = 0;
};

// The Optimise command: collapse ESC ESC, run passes while they shorten the
// text, then double every ESC again. An empty text is left alone (passes 0).
OptimiseStats OptimiseText(std::string& text, TerminalStart start = TerminalStart::Board);
// The same on a buffer, for the command line's large files.
OptimiseStats OptimiseBuffer(ByteBuffer& text, TerminalStart start = TerminalStart::Board);
// All but the last step: `text` is left with single escapes, and lengthAfter
// says how long it is once they are doubled (WriteEscapesDoubled writes that).
OptimiseStats OptimiseBufferUndoubled(ByteBuffer& text, TerminalStart start = TerminalStart::Board);

// One pass over the whole text (single ESC bytes).
std::string OptimisePass(std::string_view text, TerminalStart start = TerminalStart::Board);
// The same into `out`, which is emptied first; `text` must not lie inside it.
void OptimisePassInto(std::string_view text, ByteBuffer& out,
                      TerminalStart start = TerminalStart::Board);
// The same with the rewrites remembered in `memo`, which may have been filled
// by earlier passes (of any text: what it holds does not depend on the text).
void OptimisePassInto(std::string_view text, ByteBuffer& out, TerminalStart start,
                      SgrRewriteMemo& memo);

// Rewrites the SGR sequence whose parameters are text[paramsPos, mPos) (text[mPos]
// is its "m") and returns the replacement for the whole sequence, possibly empty.
// `carry` comes in holding what the sequence before deferred into this one and
// leaves holding what this one defers into the following sequence.
std::string RewriteSgr(std::string_view text, std::size_t paramsPos, std::size_t mPos,
                       SgrState& state, SgrDeferral& carry);

// True when, after white space from `from`, an SGR sequence ("ESC [ ... m")
// starts before the last two bytes of the text.
bool FollowingSgrExists(std::string_view text, std::size_t from);

std::string CollapseEscapes(std::string_view text); // ESC ESC -> ESC
std::string DoubleEscapes(std::string_view text);   // ESC -> ESC ESC
void CollapseEscapesInPlace(ByteBuffer& text);
void DoubleEscapesInPlace(ByteBuffer& text);

} // namespace slim
