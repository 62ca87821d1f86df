// One pass of the optimiser over a text of single escapes.
#pragma once

#include "ByteBuffer.h"
#include "SgrState.h"

#include <cstdint>
#include <string_view>

namespace slim {

class SgrRewriteMemo;

// How a pass begins and ends. A whole text begins in the start state and
// ends with its closing blanks trimmed; a part of a text begins in the state
// the sequence before it left, and only the last part trims its end.
struct PassEnds {
    std::uint32_t state = 0;             // packed as SgrPacked.h packs it
    bool trimEnd = true;                 // trim the closing blanks on black
    std::uint32_t* finalState = nullptr; // when given, the state at the end
    static PassEnds WholeText(TerminalStart start);
};

// The length of `text` without its closing blanks and line breaks: what a
// pass ending on a black background drops.
std::size_t WithoutClosingBlanks(std::string_view text);

// Rewrites every SGR sequence of `text` into `out` (emptied first; `text`
// must not lie inside it). `memo` may be null: a short text does not repay
// setting one up.
void RunPass(std::string_view text, ByteBuffer& out, TerminalStart start, SgrRewriteMemo* memo);

// The same on one part of a text.
void RunPassOnPart(std::string_view part, ByteBuffer& out, const PassEnds& ends,
                   SgrRewriteMemo* memo);

// The same with the result written over the part where it can: the output
// may take the text from `room` (at or before the part's start, in the same
// buffer) up to what the pass still has to read, and leaves for `spare` for
// good if it ever catches up with the reading.
struct PassPartResult {
    std::string_view bytes; // in the text from `room`, or in `spare`
    bool inRoom;
};
PassPartResult RunPassOnPartInPlace(std::string_view part, char* room, ByteBuffer& spare,
                                    const PassEnds& ends, SgrRewriteMemo* memo);

// The same on the text in `text`, which the pass may overwrite behind its
// reading: the result ends in `text` (true) or in `spare` (false). With
// `shiftFirst` the text is first moved up a little, so the output has room
// behind the reading from the start even if the pass shortens nothing.
bool RunPassInPlace(ByteBuffer& text, ByteBuffer& spare, TerminalStart start, SgrRewriteMemo* memo,
                    bool shiftFirst);

} // namespace slim
