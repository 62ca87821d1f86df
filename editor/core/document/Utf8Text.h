// ANSI text of any code page made into UTF-8 for modern terminals as it
// streams by: escape sequences, CR, LF and tabs pass unchanged, the text
// between them is converted (a two-cell character becomes one Unicode
// character; CP437 bytes become their glyphs, the control range as the
// pictures ☺☻♥…). A character split between two pieces waits for the next.
#pragma once

#include <string>
#include <string_view>

#include "page/PieceSink.h"

class CUtf8Text {
  public:
    CUtf8Text(int codePage, PieceSink sink) : codePage_(codePage), sink_(std::move(sink)) {}

    // Converts and hands on one piece; false when the sink refused it.
    bool Write(std::string_view piece);
    // Hands on what is still held (a lone lead byte at the very end).
    bool Finish();
    // A PieceSink that writes through this converter.
    PieceSink Sink() {
        return [this](std::string_view piece) { return Write(piece); };
    }

  private:
    int codePage_;
    PieceSink sink_;
    std::string carry_; // the start of a character or sequence cut by a piece's end
    std::string out_;
};

// The same for a whole text at once.
std::string AnsiTextToUtf8(int codePage, std::string_view text);

// Text that crosses to other programs (the clipboard) and back. GBK goes
// through its converter as it always did; other code pages keep escapes and
// line ends as they are.
std::string TextToUnicode(int codePage, const std::string& text);
std::string TextFromUnicode(int codePage, const std::string& utf8);
// Typed text (a key, an input method's commit) for a document of `codePage`:
// GBK as TextFromUnicode; in CP437 and Big5 a character the code page lacks
// is left out, never typed as "?", and counted in `lacking`.
std::string TypedFromUnicode(int codePage, const std::string& utf8, std::size_t* lacking);
