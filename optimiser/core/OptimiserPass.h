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

} // namespace slim
