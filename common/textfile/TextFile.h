// Whole-file input and output: reading a file as the editor's text (CP936
// bytes, or UTF-16 converted to CP936), and replacing a file atomically.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textfile {

// Larger files are refused rather than read: nothing the programs open
// legitimately comes near this, and it keeps a stray device-sized file from
// exhausting memory.
constexpr std::size_t kMaxTextFileBytes = std::size_t(256) << 20;

enum class ReadStatus { Ok, Missing, Failed };

// Reads a regular file whole into `bytes` (cleared first). Missing: the file
// or one of its folders does not exist. Failed: anything else that keeps the
// bytes from being read, a file over `maxBytes` or one that is not a regular
// file (a folder, a device) included.
ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Writes `bytes` to a temporary file in the target's folder and renames it
// over the target, so a reader sees either the old file or the new one, never
// a mix. On failure the target is untouched and the temporary file removed.
// An existing target keeps its permission bits; a symbolic link is followed.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);

enum class TextKind {
    Bytes,       // taken as they are, up to the first zero byte
    Utf16LEMark, // FF FE, then little-endian UTF-16
    Utf16BEMark, // FE FF, then big-endian UTF-16
    Utf16LE,     // no mark, but the zero bytes say little-endian UTF-16
    Utf16BE,     // no mark, but the zero bytes say big-endian UTF-16
};

// How DecodeText will read `bytes`.
TextKind DetectTextKind(std::string_view bytes);

// The text of a file's bytes: UTF-16 (marked or recognised) is converted to
// CP936 and ends at its first U+0000; anything else is cut at the first zero
// byte. The result never holds a zero byte.
std::string DecodeText(std::string_view bytes);

// Reads and decodes a file. False when it cannot be opened or read (a missing
// file included); an empty file is success with empty text.
bool ReadTextFile(const std::string& path, std::string& text);

} // namespace textfile
