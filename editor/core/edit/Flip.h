// Mirroring a block of cells left-to-right or top-to-bottom, with a table of
// character partners ("/" and "\", "◢" and "◣") applied to the text.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "page/CellRect.h"

class CAnsiPage;

// A transform table: n characters (UTF-16 code units after decoding from GBK),
// the first half pairing with the second half position by position, the first
// occurrence of a character deciding its partner.
//
// The tables are GBK text; a page of another code page takes them through
// Unicode (the characters it has, each as its own bytes) after the code page's
// own pairs (`MirrorPairs`), which come first.
class CFlipTable {
  public:
    // False when the decoded table has an odd length; the table is then empty.
    bool Parse(std::string_view gbkTable, int codePage = 936, std::u32string_view ownPairs = {});
    bool IsSymmetric() const { return symmetric_; }
    // The partner of one character (1 or 2 bytes of the table's code page), or the character itself.
    // A partner of a different byte width is not used: the text of a row keeps
    // its byte length, so such a pair is left as it is rather than splitting a
    // character or leaving a hole.
    std::string_view Partner(std::string_view character) const;

  private:
    std::unordered_map<unsigned, std::string> partners_; // key: the character's bytes
    bool symmetric_ = false;
};

// The mirror images a code page has beyond what the GBK tables give it, in
// the tables' form (the first half pairs with the second): CP437's half
// blocks, its one-byte box drawing and arrows. Empty for GBK and Big5.
std::u32string_view MirrorPairs(int codePage, bool horizontal);

enum class FlipStatus {
    Done,
    OddTable, // the table's length is odd: show it with string 1021, nothing changed
};

// Both begin an undo step at the caret and record what they change.
// The rectangle is clamped to the page; characters are the page's code page's.
FlipStatus FlipHorizontal(CAnsiPage& page, CellRect selection, std::string_view gbkTable,
                          int caretX, int caretY);
// A double-byte character that the selection's left or right edge cuts is
// blanked (both halves become spaces) in every row that moves, since
// exchanging half of it would pair its other half with a stranger's byte.
FlipStatus FlipVertical(CAnsiPage& page, CellRect selection, std::string_view gbkTable, int caretX,
                        int caretY);
