// One pass of the optimiser over a text of single escapes.
#pragma once

#include "ByteBuffer.h"
#include "SgrState.h"

#include <string_view>

namespace slim {

class SgrRewriteMemo;

// Rewrites every SGR sequence of `text` into `out` (emptied first; `text`
// must not lie inside it). `memo` may be null: a short text does not repay
// setting one up.
void RunPass(std::string_view text, ByteBuffer& out, TerminalStart start, SgrRewriteMemo* memo);

// The same on the text in `text`, which the pass may overwrite behind its
// reading: the result ends in `text` (true) or in `spare` (false). With
// `shiftFirst` the text is first moved up a little, so the output has room
// behind the reading from the start even if the pass shortens nothing.
bool RunPassInPlace(ByteBuffer& text, ByteBuffer& spare, TerminalStart start, SgrRewriteMemo* memo,
                    bool shiftFirst);

} // namespace slim
