// The ANSI writer on a few threads for a large page written in pieces: the
// rows are cut into blocks, each written on its own into a small buffer,
// and the blocks handed on in order. A block starts in the state the row
// above it leaves behind, which that row alone decides unless it is all
// blanks; then the block waits for the block before it.
#pragma once

#include <cstddef>

#include "page/AnsiOptions.h"

class CAnsiPage;
class CWriterBuffer;

// Pages of fewer cells are written on the calling thread.
constexpr std::size_t kBlockWriteFrom = std::size_t(4) << 20;

// WriteAnsiRows from the default state, the same bytes into `out`.
// `threads` 0 takes what the program allows (workers::Allowed); `blockRows` 0
// picks a block of about 256 KiB of cells.
void WriteAnsiRowsInBlocks(CWriterBuffer& out, const CAnsiPage& page, int left, int right, int top,
                           int lastRow, const AnsiOutputOptions& options, int threads = 0,
                           int blockRows = 0);
