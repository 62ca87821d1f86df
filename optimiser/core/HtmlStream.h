// The HTML page of a text streamed to a sink a piece at a time, for pages
// too large to be worth building whole: only one piece is ever held.
#pragma once

#include "ByteBuffer.h"
#include "HtmlPieces.h"
#include "ResultSink.h"
#include "SgrState.h"

#include <cstddef>
#include <string_view>

namespace slim {

// Small enough to stay in cache, large enough that each piece is one write.
constexpr std::size_t kHtmlPieceBytes = std::size_t(1) << 20;

// The page ConvertToHtml builds, byte for byte, handed to `sink` in pieces
// of `pieceBytes` (the last one shorter); `piece` is the buffer they are
// written in, kept for another page. TooLong as soon as the page is sure to
// pass `maxBytes`, SinkFailed when the sink refuses a piece; either way the
// pieces sent before stay sent, so the caller abandons the sink.
HtmlStreamStatus ConvertToHtmlStream(std::string_view text, int fontSize, TerminalStart start,
                                     std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece,
                                     std::size_t pieceBytes = kHtmlPieceBytes);

} // namespace slim
