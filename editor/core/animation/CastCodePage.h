// The code page an export reads a page's bytes in: where characters begin
// and what they are in UTF-8. Exports that leave the code page (asciicast)
// take one of these, so a document in another code page is one argument,
// not a change in every writer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TextCodePage {
    int number; // codepage::kGbk, kCp437, kBig5

    bool IsLeadByte(std::uint8_t byte) const;
    // One character's bytes (one or two) as UTF-8.
    std::string ToUtf8(std::string_view bytes) const;
    // The control bytes are characters of their own (CP437's pictures).
    bool ControlsArePictures() const;
};

// GBK, the documents' code page.
const TextCodePage& GbkCodePage();

// True when terminals agree that the character takes two columns (East Asian
// Wide and Fullwidth); the others from a double-byte code page (Greek, box
// drawing, arrows...) take one column in some terminals and two in others.
bool IsSurelyWide(char32_t cp);

// The first code point of a UTF-8 text, or 0 when it holds none.
char32_t FirstCodePoint(std::string_view utf8);
