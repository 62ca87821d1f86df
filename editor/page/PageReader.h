// A whole text read into a page from its first cell, as
// ReadAnsi(page, 0, 0, text, false, kPasteAll, defaultHighlight) reads it,
// on several threads when the text is large: each takes a stretch of lines
// from the marks MeasureAnsi noted.
#pragma once

#include <string_view>

#include "page/AnsiReader.h"

class CAnsiPage;

// Texts smaller than this are read on one thread; starting threads costs more.
constexpr std::size_t kParallelReadFrom = std::size_t(4) << 20;

// `marks` come from MeasureAnsi of this same text (every mark a line start).
// `threads` 0 takes what the machine offers, up to a few; a text below
// `parallelFrom` bytes is read on the calling thread.
void ReadAnsiPage(CAnsiPage& page, std::string_view text, const AnsiLineMarks& marks,
                  int defaultHighlight, int threads = 0,
                  std::size_t parallelFrom = kParallelReadFrom);
