// The streamed HTML page of a large text, converted in parts side by side:
// each part's start (pen, open tag, blink number) is found first by a walk
// over the escapes, then the parts are written on worker threads and sent to
// the sink in order, so only a few parts' pages are ever held.
#pragma once

#include "ByteBuffer.h"
#include "HtmlPieces.h"
#include "ResultSink.h"
#include "SgrState.h"

#include <cstddef>
#include <string_view>

namespace slim {

struct HtmlParallelShape {
    unsigned threads = 4;                         // workers writing parts
    std::size_t partBytes = std::size_t(1) << 20; // text per part, about
};

// Texts below this are converted on one thread: starting the workers would
// cost more than they save.
constexpr std::size_t kHtmlParallelFrom = std::size_t(4) << 20;

// The shape for a text of `textBytes` on `threads` threads: about ten parts
// for each thread, so that one that starts late or runs slow simply takes
// fewer, but parts of 256 KiB to 1 MiB.
HtmlParallelShape HtmlShapeFor(std::size_t textBytes, unsigned threads);

// The page ConvertToHtml builds, byte for byte, sent to `sink` one part's
// page at a time (their sizes vary); the head and the end go through `piece`.
// Results as ConvertToHtmlStream's.
HtmlStreamStatus ConvertToHtmlParallel(std::string_view text, int fontSize, TerminalStart start,
                                       std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece,
                                       const HtmlParallelShape& shape = {});

} // namespace slim
