// A whole text measured and read into a page from its first cell, as
// MeasureAnsi and ReadAnsi(page, 0, 0, text, false, kPasteAll, ...) do it,
// on a few threads when the text is large and the program allows workers
// (workers::Allow): each takes a stretch of lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "page/AnsiReader.h"

class CAnsiPage;

// Texts smaller than this are read on one thread; starting threads costs more.
constexpr std::size_t kParallelReadFrom = std::size_t(4) << 20;

// Where the stretches begin: a line's first byte and its row.
struct AnsiLineMark {
    std::size_t offset;
    int row;
};
using AnsiLineMarks = std::vector<AnsiLineMark>;

// How the text is shared out: `threads` 0 takes what the program allows
// (workers::Allowed); a text below `parallelFrom` bytes stays on the calling thread.
struct PageReadPlan {
    int threads = 0;
    std::size_t parallelFrom = kParallelReadFrom;
};

// The offset of the line end that closes line `maxRows` of `text`, or npos
// when the text holds no more lines than that. The text after it is not read.
std::size_t AnsiRowsEnd(std::string_view text, int maxRows);

// MeasureAnsi(text): every line of `text`, with the stretches' starts in
// `marks` (none for a text measured on one thread). A caller that keeps only
// some rows cuts the text after them first, so that no stretch reaches past.
AnsiExtent MeasureAnsiPage(std::string_view text, AnsiLineMarks& marks,
                           const PageReadPlan& plan = PageReadPlan());

// MeasureAnsi(text, maxRows): only the first `maxRows` lines count; the text
// after them is neither measured nor shared out.
AnsiExtent MeasureAnsiPage(std::string_view text, int maxRows, AnsiLineMarks& marks,
                           const PageReadPlan& plan = PageReadPlan());

// Reads `text` into `page` from (0, 0); `marks` from MeasureAnsiPage of the
// same text. Without two marks on the page's rows, one thread reads it all.
void ReadAnsiPage(CAnsiPage& page, std::string_view text, const AnsiLineMarks& marks,
                  int defaultHighlight);
