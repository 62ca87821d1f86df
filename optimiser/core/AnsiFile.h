// Raw-byte file access shared by the window and the command line: ANSI files
// are GBK bytes and must never pass through a text codec on the way in or out.
#pragma once

#include "ByteBuffer.h"

#include <istream>
#include <string>
#include <string_view>

namespace slim {

enum class LoadStatus { Unreadable, Empty, Loaded };

// Reads the whole file; `text` is what comes before its first zero byte.
// Empty: the file had no bytes at all (it is ignored without a message).
LoadStatus LoadAnsiFile(const std::string& path, std::string& text);

// The same into a buffer, for large files: one read into room sized from the
// file's length (files that do not know their length are read in blocks).
LoadStatus LoadAnsiFile(const std::string& path, ByteBuffer& text);
// Standard input or any stream, read whole and cut at its first zero byte.
bool LoadAnsiStream(std::istream& in, ByteBuffer& text);

// Everything before the first zero byte: the texts are C strings at heart.
std::string_view CutAtZero(std::string_view bytes);

// Writes a sibling temporary file and renames it over `path`, so a failed
// save leaves the old file whole.
bool SaveFileAtomically(const std::string& path, std::string_view bytes);

} // namespace slim
