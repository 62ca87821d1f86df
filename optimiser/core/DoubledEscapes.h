// The last step of the Optimise command when its result goes to a file or a
// stream: every ESC doubled again on the way out, a piece at a time, so the
// doubled text is never built whole.
#pragma once

#include "ResultSink.h"

#include <cstddef>
#include <string_view>

namespace slim {

// Big enough that a piece goes to write(2) without another copy, small
// enough to stay in the cache while it is filled.
constexpr std::size_t kDoubledPieceBytes = std::size_t(1) << 20;

// Writes `text` with each ESC doubled to `sink` in pieces of at most
// `pieceBytes` (2 or more); an ESC pair never straddles two pieces. False when
// the sink refused a piece.
bool WriteEscapesDoubled(std::string_view text, IResultSink& sink,
                         std::size_t pieceBytes = kDoubledPieceBytes);

// How long `text` is with every ESC doubled.
std::size_t DoubledLength(std::string_view text);

} // namespace slim
