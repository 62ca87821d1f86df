// Raw-byte file access shared by the window and the command line: ANSI files
// are GBK bytes and must never pass through a text codec on the way in or out.
#pragma once

#include <string>
#include <string_view>

namespace slim {

enum class LoadStatus { Unreadable, Empty, Loaded };

// Reads the whole file; `text` is what comes before its first zero byte.
// Empty: the file had no bytes at all (it is ignored without a message).
LoadStatus LoadAnsiFile(const std::string& path, std::string& text);

// Everything before the first zero byte: the texts are C strings at heart.
std::string_view CutAtZero(std::string_view bytes);

// Writes a sibling temporary file and renames it over `path`, so a failed
// save leaves the old file whole.
bool SaveFileAtomically(const std::string& path, std::string_view bytes);

} // namespace slim
