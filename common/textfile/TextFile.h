// Whole-file input and output: reading a file as the editor's text (CP936
// bytes, or UTF-16 converted to CP936), and replacing a file atomically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "file/FileLimits.h"
#include "file/InputFile.h"

namespace textfile {

// Larger files are refused rather than read.
constexpr std::size_t kMaxTextFileBytes = file::kMaxInputBytes;

using ReadStatus = file::ReadStatus;

// Reads a regular file whole into `bytes` (cleared first). Missing: the file
// or one of its folders does not exist. Failed: anything else that keeps the
// bytes from being read, a file over `maxBytes` or one that is not a regular
// file (a folder, a FIFO, a device) included. `reason` says why.
ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes,
                         std::string* reason = nullptr);

// Writes `bytes` to a temporary file in the target's folder and renames it
// over the target, so a reader sees either the old file or the new one, never
// a mix. On failure the target is untouched and the temporary file removed.
// An existing target keeps its permission bits; a symbolic link is followed;
// a FIFO or a device is written directly (file::COutputFile).
bool WriteFileAtomic(const std::string& path, std::string_view bytes,
                     std::string* reason = nullptr);

enum class TextKind {
    Bytes,       // taken as they are, up to the first zero byte
    Utf16LEMark, // FF FE, then little-endian UTF-16
    Utf16BEMark, // FE FF, then big-endian UTF-16
    Utf16LE,     // no mark, but the zero bytes say little-endian UTF-16
    Utf16BE,     // no mark, but the zero bytes say big-endian UTF-16
    Utf8,        // no UTF-16 mark; valid UTF-8 holding multi-byte characters
};

// True when `bytes` are valid UTF-8 (no overlong forms, no surrogates,
// nothing past U+10FFFF) and hold at least one multi-byte character. GBK
// text almost never passes: its trail bytes reach below 0x80 and its lead
// bytes are rarely followed by the continuation bytes UTF-8 needs.
bool IsMultiByteUtf8(std::string_view bytes);

// What DecodeText found and did.
struct DecodeReport {
    TextKind kind = TextKind::Bytes;
    std::size_t replaced = 0; // characters GBK lacks, written as '?'
};

// How DecodeText will read `bytes`; `detectUtf8` false never answers Utf8.
TextKind DetectTextKind(std::string_view bytes, bool detectUtf8 = false);
// The same, with `firstZero` the offset of the first zero byte of `bytes`
// (npos for none): a caller that has searched for it already hands its
// answer on instead of having the bytes searched again.
TextKind DetectTextKind(std::string_view bytes, bool detectUtf8, std::size_t firstZero);

// The text of a file's bytes: UTF-16 (marked or recognised) is converted to
// CP936 and ends at its first U+0000; with `detectUtf8`, text that is UTF-8
// (up to its first zero byte) is converted to CP936, a UTF-8 byte-order mark
// dropped; anything else is cut at the first zero byte. The result never
// holds a zero byte.
std::string DecodeText(std::string_view bytes, bool detectUtf8 = false,
                       DecodeReport* report = nullptr);
// The text of `bytes` read as `kind`, which DetectTextKind gave for them;
// `firstZero` as there. Characters GBK lacks are counted in `replaced`.
std::string DecodeTextAs(std::string_view bytes, TextKind kind, std::size_t firstZero,
                         std::size_t* replaced = nullptr);

// Reads and decodes a file. False when it cannot be opened or read (a missing
// file included); an empty file is success with empty text.
bool ReadTextFile(const std::string& path, std::string& text);

} // namespace textfile
