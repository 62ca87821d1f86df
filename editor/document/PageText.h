// One frame as ANSI text for other programs: the whole page, trailing empty
// rows dropped, in the ESC form `escForm` (0 single ESC, else double).
#pragma once

#include <string>

#include "page/AnsiOptions.h"

class CCellscribeDoc;

std::string PageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                         int escForm);
