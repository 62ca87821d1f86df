// SAUCE, the metadata record the scene appends to its art files: 128 bytes
// starting "SAUCE00" at the very end, optionally preceded by a comment block
// ("COMNT" and 64-byte lines) and, before both, the end-of-file byte 0x1A.
// The record is metadata of the document, never text of a page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sauce {

constexpr std::size_t kRecordSize = 128, kCommentLineSize = 64, kMaxComments = 255;
constexpr char kEndOfFile = 0x1A;

// Data types and the ANSI file types of the character data type.
constexpr std::uint8_t kDataCharacter = 1, kDataBinaryText = 5, kDataXBin = 6;
constexpr std::uint8_t kFileAscii = 0, kFileAnsi = 1;

// The fields as stored: texts in the file's bytes with their padding removed.
struct Record {
    std::string title, author, group; // at most 35, 20 and 20 bytes
    std::string date;                 // "CCYYMMDD", or blank
    std::uint32_t fileSize = 0;       // as written; readers never trust it
    std::uint8_t dataType = kDataCharacter, fileType = kFileAnsi;
    std::uint16_t tInfo[4] = {0, 0, 0, 0}; // for ANSI: width, height, 0, 0
    std::uint8_t flags = 0;
    std::string fontName; // TInfoS, at most 22 bytes, e.g. "IBM VGA"
    std::vector<std::string> comments;

    bool operator==(const Record& o) const;
};

// The ANSI flags: bit 0 asks for iCE colours (blink is a bright background),
// bits 1-2 the letter spacing (1: 8 pixels, 2: 9 pixels, 0: no preference).
bool IceColours(const Record& r);
void SetIceColours(Record& r, bool on);
int LetterSpacing(const Record& r); // 8, 9, or 0 for no preference
void SetLetterSpacing(Record& r, int pixels);

// A file's bytes split into the content and what follows it.
struct Split {
    std::size_t contentLength = 0; // the bytes before 0x1A, COMNT and SAUCE
    std::optional<Record> record;
    std::string tail; // the bytes after the content exactly as read
};

// Finds the record at the end of `file`. Without one, the whole file is
// content and the tail is empty. A comment count that points outside the
// file or at no "COMNT" is taken as no comments; the content then ends at
// the record (or at a 0x1A right before it).
Split SplitFile(std::string_view file);

// The record (and its comment block) for content of `contentLength` bytes,
// as it is appended after the content: 0x1A, COMNT block, record.
std::string Encode(const Record& r, std::uint32_t contentLength);

// The code page a record asks for: a font name "IBM VGA 936"-style or
// naming a code page answers it, an IBM/Amiga/Atari font name 437, else 0
// (no preference).
int CodePageOfFont(const std::string& fontName);

} // namespace sauce
