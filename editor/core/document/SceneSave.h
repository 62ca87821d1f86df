// A document frame in the scene's binary forms: BIN (with a SAUCE record
// giving its width when that is not 160) and XBIN (with the document's
// palette, font and iCE flag).
#pragma once

#include <string>

#include "document/BinaryText.h"

class CCellscribeDoc;

// The frame's cells as character and attribute bytes. Reverse cells are
// stored with their colours swapped; underline has no place and is dropped.
binary_text::Picture PictureOfFrame(const CCellscribeDoc& document, int frame);

std::string BinFileOfFrame(const CCellscribeDoc& document, int frame);
std::string XBinFileOfFrame(const CCellscribeDoc& document, int frame);
