// The export's way onto the clipboard: the text waits in "clipboard.tmp" and
// the clipboard offers it as plain text, rendered in the ESC form of EscType.
#pragma once

#include <functional>
#include <string>

// Writes `doubleEscText` to "clipboard.tmp" in `directory` and puts the
// delayed plain text on the clipboard. False when the file cannot be written
// or there is no clipboard; the file is kept either way. The text leaves as
// Unicode, converted from `codePage`, the document's.
bool PutAnimationOnClipboard(const std::string& directory, const std::string& doubleEscText,
                             std::function<int()> escType, int codePage = 936);
