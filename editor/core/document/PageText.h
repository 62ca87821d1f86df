// One frame as ANSI text for other programs: the whole page, trailing empty
// rows dropped, in the ESC form `escForm` (0 single ESC, else double).
#pragma once

#include <string>

#include "page/AnsiOptions.h"
#include "page/PieceSink.h"

class CCellscribeDoc;

std::string PageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                         int escForm);

// The same bytes handed to `sink` in pieces of about `pieceBytes`, never held
// whole; false when the sink refused a piece (the rest is not made).
bool WritePageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                       int escForm, const PieceSink& sink,
                       std::size_t pieceBytes = kOutputPieceBytes);
