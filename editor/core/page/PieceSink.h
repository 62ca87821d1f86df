// Where a streamed output goes, a piece at a time. A piece is valid only
// during the call; returning false stops the producer (the output failed,
// and making the rest would be wasted work).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

using PieceSink = std::function<bool(std::string_view piece)>;

// The size of the pieces large outputs are handed on in: small enough to stay
// in the cache while the kernel copies it, large enough that the calls cost
// nothing.
constexpr std::size_t kOutputPieceBytes = std::size_t(1) << 20;
