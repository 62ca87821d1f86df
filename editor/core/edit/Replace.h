// Replacing text of a fixed byte length and colours in the selection, the
// current page or every page. Text never moves: a replacement has the byte
// length of the text it replaces. Texts are in the document's code page.
#pragma once

#include <string>
#include <string_view>

#include "page/CellRect.h"

class CCellscribeDoc;

// The replace dialog's answers to its two length questions.
// Shorter replacement: Yes pads with spaces to the find text's length, No
// keeps it short (only its bytes are overwritten).
std::string PadReplacement(std::string_view replacement, std::size_t findLength);
// Longer replacement: cut to the find text's length; when the cut would keep
// the lead byte of a character without its trail, cut one byte earlier and
// append a space. Characters begin where `codePage` says (CP437 never pairs).
std::string CutReplacement(std::string_view replacement, std::size_t findLength,
                           int codePage = 936);

enum class ReplaceScope { Selection = 0, Page = 1, AllPages = 2 };

struct ReplaceRequest {
    ReplaceScope scope = ReplaceScope::Page;
    std::string find;        // bytes of the document's code page
    std::string replacement; // the same; a longer one is cut as CutReplacement does
    int fgFrom = -1;         // -1 none, else 0..15 (foreground + 8 * bold)
    int fgTo = -1;           // -1 becomes 15
    int bgFrom = -1;         // -1 none, else 0..7
    int bgTo = -1;           // -1 becomes 0
};

// False, changing nothing, for the selection scope without a selection and
// for colour values outside their lists. Each page with a changed cell gets
// one undo step (its changed rows, at the caret); the document is marked
// modified. When memory runs out, no page has changed.
bool ReplaceInRange(CCellscribeDoc& doc, const ReplaceRequest& request, const CellRect* selection);
