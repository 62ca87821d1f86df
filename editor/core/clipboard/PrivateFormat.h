// The editor's own clipboard format: a block of cells with every attribute
// field, so a copy pastes back exactly. Little-endian int32 throughout:
//   0         widthMinus1
//   4         heightMinus1
//   8         n CellAttr records, eight int32 each, row-major
//   8 + 32n   n text bytes (GBK), row-major, no terminator
// with n = (widthMinus1 + 1) * (heightMinus1 + 1).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clipboard/ClipBlock.h"

namespace clipformat {

// The MIME type under which the block crosses the clipboard (and frame drags).
constexpr const char* kPrivateMime = "application/x-cellscribe-private";

// Blocks larger than this many cells are refused when read: no page of the
// editor holds more (512 columns x 65535 rows).
constexpr long long kMaxCells = 512LL * 65535LL;

std::string EncodePrivate(const CClipBlock& block);

// Nothing for data whose size does not match its header, for negative or
// oversized dimensions; attribute values from outside are brought into range.
std::optional<CClipBlock> DecodePrivate(std::string_view data);

} // namespace clipformat
